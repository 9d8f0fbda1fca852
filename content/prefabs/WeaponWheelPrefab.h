#pragma once

namespace rp {

class SceneObject;
class Transform;

/// Sections on the weapon wheel: the fists, then one for each gun the player may carry.
inline constexpr int kWeaponWheelSections = 10;

/// The weapon wheel under `canvas`, centred on the screen and hidden until the HUD opens it:
/// section 0 shows a fist, sections 1 to 9 the names of the carried guns (blank until
/// the wheel labels them when it opens). Returns the wheel's object, the one a section closes.
SceneObject& BuildWeaponWheel(Transform& canvas);

}  // namespace rp
