#pragma once

#include <string_view>

namespace rp {

class HumanoidRig;
class SceneObject;

/// Name of the object under the right hand that carried guns hang from.
inline constexpr std::string_view kGunHolderName = "GunHolder";

/// Gives the player his gun slots: guns taken from the street are attached under the right
/// hand's "GunHolder", which is made there when the character has none yet.
void AddPlayerGuns(SceneObject& player, HumanoidRig& rig);

}  // namespace rp
