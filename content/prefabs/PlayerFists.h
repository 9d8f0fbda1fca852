#pragma once

namespace rp {

class HumanoidRig;
class SceneObject;

/// The player's bare-handed fighting: hit volumes on both fists and the right foot, the fighting
/// system that opens them, and the blows' sounds.
namespace PlayerFists {

/// Damage of one fist or foot landing, hit points (a human has 100).
inline constexpr int kFistDamage = 10;
inline constexpr int kFootDamage = 20;
/// Radii of the hit volumes, metres: a fist and a shoe.
inline constexpr float kFistRadius = 0.08f;
inline constexpr float kFootRadius = 0.1f;

/// Fits `player`, whose animator and audio source already exist, for fighting on `rig`'s bones.
void Build(SceneObject& player, HumanoidRig& rig);

}  // namespace PlayerFists
}  // namespace rp
