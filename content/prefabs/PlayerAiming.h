#pragma once

#include <string_view>

namespace rp {

class HumanoidRig;
class SceneObject;
class ThirdPersonShooterController;
class Transform;

/// The player's gun hand on a built player character: the shooter controller, the chest's bend
/// toward the aim point, the left hand's reach for the gun, and the holder carried guns hang on.
namespace PlayerAiming {

/// Name of the object under the right hand bone where carried guns are attached. A gun model
/// points its barrel along its own +Z with +Y up and its grip at its origin; the holder turns
/// that to point ahead of the player in the firing pose.
inline constexpr std::string_view kGunHolderName = "GunHolder";
/// Camera orbit sensitivity while aiming: half the on-foot one, for finer aim.
inline constexpr float kAimSensitivityShare = 0.5f;

/// Adds the aiming parts to `root`, whose locomotion controller and rig are already built.
ThirdPersonShooterController& Build(SceneObject& root, HumanoidRig& rig);
/// The gun holder of a player built with Build, or nullptr.
Transform* GunHolder(const SceneObject& player);

}  // namespace PlayerAiming
}  // namespace rp
