#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Weapon;
class WeaponSection;

/// The round weapon chooser the HUD opens. It holds its sections, each of which does the choosing
/// itself, and names the guns behind them.
class WeaponWheel : public Component {
public:
    WeaponWheel() { receivesFrameCalls_ = false; }

    /// In section order: fists first, then the carried guns.
    std::vector<Ref<WeaponSection>> weaponSections;

    /// Name of the text child of sections 1 and up that shows their gun.
    static constexpr std::string_view kLabelName = "Label";

    /// Labels sections 1 and up with the names of the guns in `carried`, in slot order; a section
    /// with no gun behind it is blank.
    void LabelSections(const std::vector<Ref<Weapon>>& carried);
    /// Lights `section` and dims the others. Sections hear choices only while the wheel is open,
    /// so the one made with a key or a pickup meanwhile is painted when the wheel opens.
    void ShowChosen(std::int32_t section);
};

}  // namespace rp
