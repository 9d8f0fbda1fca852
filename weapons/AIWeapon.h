#pragma once

#include "weapons/Weapon.h"

namespace rp {

/// A gun in an AI's hands. Unlike the player's, its bullets need a clear line: whatever stands
/// between the muzzle and the target takes the shot.
class AIWeapon : public Weapon {
protected:
    void ShootBullet(const RaycastHit& raycastHit, Transform* target) override;
};

}  // namespace rp
