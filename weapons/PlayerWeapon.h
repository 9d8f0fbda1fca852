#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "weapons/Weapon.h"

namespace rp {

class GunInfo;

/// A gun in the player's hands. Its shots damage only the locked target handed in by the aim;
/// a shot at nothing in particular marks the spot and locks a human standing there.
class PlayerWeapon : public Weapon {
public:
    /// The muzzle flash, shown for a moment on each shot.
    Ref<SceneObject> bulletParticles;
    bool SXF_On = true;

    static constexpr int kMuzzleFlashMilliseconds = 100;

    /// Builds `info`'s model under `hand` (inactive, as a carried gun waits) and arms it.
    static PlayerWeapon& Attach(const std::shared_ptr<GunInfo>& info, Transform& hand);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ShootBullet(const RaycastHit& raycastHit, Transform* target) override;

private:
    void OnToggleSFX(bool value) { SXF_On = value; }
    Routine MuzzleFlash();
};

}  // namespace rp
