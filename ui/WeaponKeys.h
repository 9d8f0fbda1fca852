#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class PickingSystem;

/// The weapon controls of the keyboard and mouse, beside the HUD's buttons: 1 to 9 choose the
/// carried gun of that slot and 0 the fists, the mouse wheel steps through fists and slots, Tab
/// opens and closes the weapon wheel and E takes what is on offer.
class WeaponKeys : public Component {
public:
    /// The wheel Tab and the HUD's wheel button open; found under the HUD by name when unset.
    Ref<SceneObject> weaponWheel;
    Ref<PickingSystem> picking;

    static constexpr const char* kWeaponWheelName = "WeaponWheel";

    void Start() override;
    void Update() override;
    /// Shows the wheel when it is hidden, else hides it.
    void ToggleWeaponWheel();

private:
    void Choose(std::int32_t section);
};

}  // namespace rp
