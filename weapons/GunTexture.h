#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/math/Color.h"

namespace rp {

/// One skin of a gun. Skins are colours laid over the gun's body parts; `texture` names it.
struct GunTexture {
    std::string texture;
    Color tint = Color::white();
    std::int32_t id = 0;
    std::int32_t price = 0;
    bool locked = false;
    std::function<void()> onUnlocked;
};

}  // namespace rp
