#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class WeaponSection;

/// The round weapon chooser the HUD opens. It only holds its sections; each section does the
/// choosing itself.
class WeaponWheel : public Component {
public:
    WeaponWheel() { receivesFrameCalls_ = false; }

    /// In section order: fists first, then the carried guns.
    std::vector<Ref<WeaponSection>> weaponSections;
};

}  // namespace rp
