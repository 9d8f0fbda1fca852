#pragma once

#include <memory>

#include "platform/math/Color.h"

namespace rp {

/// How a surface looks: a base colour lit by the sun and the sky, and an emission that glows
/// whatever the light (street lamps, windows at night). Renderers share materials; changing one
/// changes every renderer that uses it, from the next frame on.
class Material {
public:
    static std::shared_ptr<Material> Create(Color color, Color emission = Color::black()) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->emission = emission;
        return m;
    }

    Color color = Color::white();     ///< linear RGB; alpha is ignored (everything is opaque)
    Color emission = Color::black();  ///< linear RGB added after lighting
};

}  // namespace rp
