#pragma once

#include <memory>
#include <vector>

namespace rp {

class GunInfo;
class SceneObject;
class Transform;

/// Sections on the weapon wheel: the fists, then one for each gun the player may carry.
inline constexpr int kWeaponWheelSections = 10;

/// The weapon wheel under `canvas`, centred on the screen and hidden until the HUD opens it:
/// section 0 shows a fist, sections 1 to 9 the names of the carried guns (blank until
/// RefreshWeaponWheel says which). Returns the wheel's object, the one a section closes.
SceneObject& BuildWeaponWheel(Transform& canvas);

/// Labels sections 1 to 9 with the names of `carried`, in order; a section with no gun is blank.
void RefreshWeaponWheel(SceneObject& wheel, const std::vector<std::shared_ptr<GunInfo>>& carried);

}  // namespace rp
