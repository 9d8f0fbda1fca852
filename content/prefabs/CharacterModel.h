#pragma once

namespace rp {

class Animator;
class CharacterData;
class HumanoidRig;
class SceneObject;

/// How a playable character looks, shared by the player in the street and the character screen's
/// stand, so the player buys the figure he then plays.
namespace CharacterModel {

/// The humanoid rig under `root`, dressed in `character`'s colours.
HumanoidRig& Dress(SceneObject& root, const CharacterData& character);
/// A figure that only poses: the dressed rig animated by the humanoid controller, no body or
/// controls. It stands idle and waves while its "Selected" is set.
Animator& BuildFigure(SceneObject& root, const CharacterData& character);

}  // namespace CharacterModel
}  // namespace rp
