#include "content/prefabs/PlayerAiming.h"

#include <string>

#include "content/prefabs/PlayerCharacter.h"
#include "core/LayerIndex.h"
#include "gameplay/GameManager.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/scene/SceneObject.h"
#include "player/ThirdPersonShooterController.h"

namespace rp::PlayerAiming {

namespace {
// The right hand's axes in the rifle firing pose turned into the body's: the barrel ahead and
// ten degrees inward, toward the line of sight from over the right shoulder, and up kept up.
constexpr Vector3 kHolderEuler{54.943f, 255.545f, 221.117f};
// Bending the chest further than this toward a point behind the player wrings the spine.
constexpr float kChestTurnLimit = 60.0f;

// Trigger volumes and route markers stand in the line of sight but are not looked at. A pickup's
// reach is one of them: it stays where the gun lay after the gun is taken, around the player
// standing in it, and would catch every shot fired from there.
LayerMask AimLayers() {
    LayerMask unseen = LayerMask::Nothing();
    for (int layer : {LayerIndex::StreamingVolumeLayer, LayerIndex::AIDetection, LayerIndex::WaypointLayer,
                      LayerIndex::TrafficNodeLayer, LayerIndex::JunctionLayer, LayerIndex::PickableLayer}) {
        unseen = unseen | LayerMask::Of(layer);
    }
    return ~unseen;
}
}  // namespace

ThirdPersonShooterController& Build(SceneObject& root, HumanoidRig& rig) {
    if (Transform* hand = rig.bone(HumanBone::RightHand)) {
        SceneObject& holder = SceneObject::Create(std::string(kGunHolderName), hand);
        holder.transform().SetLocalRotation(Quaternion::Euler(kHolderEuler));
    }

    MultiAimConstraint& chest = root.AddComponent<MultiAimConstraint>();
    chest.SetConstrainedObject(rig.bone(HumanBone::Chest));
    chest.limit = kChestTurnLimit;
    chest.SetWeight(0.0f);

    // The target is the held gun's grip point, set when a gun is taken.
    TwoBoneIKConstraint& leftHand = root.AddComponent<TwoBoneIKConstraint>();
    leftHand.SetBones(rig.bone(HumanBone::LeftUpperArm), rig.bone(HumanBone::LeftLowerArm),
                      rig.bone(HumanBone::LeftHand));
    leftHand.SetWeight(0.0f);

    ThirdPersonShooterController& shooter = root.AddComponent<ThirdPersonShooterController>();
    shooter.aimRig = &chest;
    shooter.leftHandIK = &leftHand;
    shooter.normalSensitivity = PlayerCharacter::kLookSensitivity;
    shooter.aimSensitivity = PlayerCharacter::kLookSensitivity * kAimSensitivityShare;
    shooter.aimColliderLayerMask = AimLayers();
    shooter.gameManagerAim = [](bool value) {
        if (GameManager* game = GameManager::Instance.get()) game->Aiming(value);
    };
    return shooter;
}

Transform* GunHolder(const SceneObject& player) {
    HumanoidRig* rig = player.GetComponent<HumanoidRig>();
    Transform* hand = rig ? rig->bone(HumanBone::RightHand) : nullptr;
    return hand ? hand->Find(kGunHolderName) : nullptr;
}

}  // namespace rp::PlayerAiming
