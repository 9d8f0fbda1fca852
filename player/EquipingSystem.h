#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/UIState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class GunInfo;
class Weapon;

/// The player's guns in wheel order. Wheel section k (from 1) holds gun k; section 0 is bare
/// fists. Exactly one gun, or none, is active at a time.
class EquipingSystem : public Component {
public:
    /// Slot k - 1 is section k. A slot whose gun was destroyed stays, empty.
    std::vector<Ref<Weapon>> guns;
    /// Where a gun taken from the street is attached (the right hand's holder).
    Ref<SceneObject> gunHolder;
    /// The section last chosen: 0 while the fists are out.
    std::int32_t currentSection = 0;

    /// Carries a gun of `info`'s model from now on, in a new slot unless one of that model is
    /// carried already. The section that holds it, or 0 when there is nowhere to attach it.
    std::int32_t TakeGun(const std::shared_ptr<GunInfo>& info);
    /// The section holding a gun of `info`'s model, or 0.
    std::int32_t SectionOf(const GunInfo& info) const;
    std::int32_t slotCount() const { return static_cast<std::int32_t>(guns.size()); }

    void OnEnable() override;
    void OnDisable() override;
    /// The wheel's choice: gun k for section k, fists for 0 or a section with no slot behind it.
    void OnWeaponSection(std::int32_t sectionID);

private:
    void Disarm(std::int32_t sectionID);
    void HideAll();
    void ShowOnFootLayout(UISubState layout);
};

}  // namespace rp
