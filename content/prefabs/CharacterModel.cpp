/*
 * Builds a humanoid rig under the given root and dresses it in the character's colours; a posing
 * figure also gets an Animator on that root, driven by the humanoid controller that
 * SharedHumanoidController hands out.
 */
#include "content/prefabs/CharacterModel.h"

#include "core/CharacterData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/render/HumanoidBody.h"
#include "platform/scene/SceneObject.h"

namespace rp::CharacterModel {

HumanoidRig& Dress(SceneObject& root, const CharacterData& character) {
    HumanoidRig& rig = BuildHumanoidRig(root);
    DressHumanoid(rig, character.colors);
    return rig;
}

Animator& BuildFigure(SceneObject& root, const CharacterData& character) {
    Dress(root, character);
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(SharedHumanoidController());
    return animator;
}

}  // namespace rp::CharacterModel
