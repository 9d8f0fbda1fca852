#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace rp {

/// Parameter names of the humanoid graph, as the locomotion, fighting, shooting, health, AI and
/// vehicle code set them.
namespace HumanoidParam {
inline constexpr std::string_view Speed = "Speed";              ///< float, m/s: blends idle, walk, run, sprint
inline constexpr std::string_view MotionSpeed = "MotionSpeed";  ///< float: stick pressed (1) or not (0)
inline constexpr std::string_view Grounded = "Grounded";        ///< bool, starts true
inline constexpr std::string_view Jump = "Jump";                ///< bool
inline constexpr std::string_view FreeFall = "FreeFall";        ///< bool
inline constexpr std::string_view Fighting = "Fighting";        ///< bool: the punch combo runs while set
inline constexpr std::string_view FightID = "FightID";          ///< float: above 0.5 the combo opens with the left
inline constexpr std::string_view Kicking = "Kicking";          ///< bool: the combo's next blow is a kick
inline constexpr std::string_view Punch = "Punch";              ///< trigger: one punch
inline constexpr std::string_view Kick = "Kick";                ///< trigger: one kick
inline constexpr std::string_view Hurt = "Hurt";                ///< bool: hit reaction
inline constexpr std::string_view Dead = "Dead";                ///< trigger
inline constexpr std::string_view Revive = "Revive";            ///< trigger
inline constexpr std::string_view GunID = "GunID";              ///< float: the held gun's animation id
inline constexpr std::string_view AimID = "AimID";              ///< float: above 0.1 while firing
inline constexpr std::string_view Aim = "Aim";                  ///< bool: gun raised without firing
inline constexpr std::string_view Shoot = "Shoot";              ///< bool: an AI firing
inline constexpr std::string_view Shooting = "Shooting";        ///< bool: an AI firing
inline constexpr std::string_view InCar = "InCar";              ///< bool: seated in a car
inline constexpr std::string_view OnBike = "OnBike";            ///< bool: riding a motorbike
inline constexpr std::string_view Hostaged = "Hostaged";        ///< bool: tied up, waiting for rescue
inline constexpr std::string_view Tied = "Tied";                ///< bool: tied up
inline constexpr std::string_view Selected = "Selected";        ///< bool: the character card is chosen (waves)
}  // namespace HumanoidParam

/// "GunID" values the graph tells apart: one-handed guns take the pistol stance, everything from
/// kRifleGunAnimId up the two-handed rifle stance.
inline constexpr float kPistolGunAnimId = 1.0f;
inline constexpr float kRifleGunAnimId = 2.0f;

/// Bones of the "UpperBody" layer, which holds the aiming and firing poses over any gait.
BoneMask UpperBodyMask();

/// Builds the humanoid state graph over the procedural clips. Its base layer holds
/// "Locomotion", "Jump", "Fall", "Land", "Punch1", "Punch2", "Kick", "Hurt", "Dead", "Revive",
/// "SitInCar", "RideBike", "Hostage" and "Wave"; layer 1, "UpperBody", holds "Empty",
/// "AimPistol", "ShootPistol", "AimRifle" and "ShootRifle".
std::shared_ptr<const AnimatorController> BuildHumanoidController();

/// One graph built on first use and shared by every humanoid; it is never changed once built.
const std::shared_ptr<const AnimatorController>& SharedHumanoidController();

}  // namespace rp
