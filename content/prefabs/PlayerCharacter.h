#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/Prefab.h"

namespace rp {

class CharacterData;

/// The player's character templates: one per playable character, alike in everything but looks.
namespace PlayerCharacter {

/// Name of the child the follow camera orbits.
inline constexpr std::string_view kCameraTargetName = "PlayerCameraRoot";
/// Height of the camera target above the feet, metres.
inline constexpr float kCameraTargetHeight = 1.375f;
/// Camera orbit sensitivity outside aim mode. The orbit turns by sensitivity x look / 6 degrees,
/// so six makes one unit of the input layer's look one degree.
inline constexpr float kLookSensitivity = 6.0f;

/// A walking, jumping, hurtable player dressed in `character`'s colours, tagged "Player" on the
/// character layer.
Prefab Make(const CharacterData& character);
/// One template per record, in id order, so a character id indexes the list.
std::vector<Prefab> MakeAll(const std::vector<CharacterData>& characters);

}  // namespace PlayerCharacter
}  // namespace rp
