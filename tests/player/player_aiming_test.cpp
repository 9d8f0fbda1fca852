/*
 * Checks that holding the aim button poses the player's arm and switches cameras, and that letting
 * go undoes both. The fixture builds the camera, the rig and then the player, and a helper
 * attaches a gun to the player's holder and announces it as picked up. The test injects the mouse
 * button, steps the world so that input, animation and constraints run, and compares the resulting
 * bone positions, weights and look sensitivity.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/prefabs/PlayerAiming.h"
#include "content/prefabs/PlayerCharacter.h"
#include "core/EventManager.h"
#include "packages/vehicles/PlayerCamera.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/scene/Objects.h"
#include "player/CharacterCatalog.h"
#include "player/ThirdPersonController.h"
#include "player/ThirdPersonShooterController.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"
#include "weapons/GunModel.h"
#include "weapons/PlayerWeapon.h"

namespace rp {
namespace {

// A gun model with its grip point a little ahead of the holder.
Prefab GripOnlyModel() {
    // The child is named with GunModel's own constant for the left hand's target, and the test
    // later fetches the grip through GunModel::LeftHandTarget. It is the model's only content, so
    // nothing is drawn.
    return Prefab{"Gun", [](SceneObject& root) {
                      SceneObject::Create(std::string(GunModel::kLeftHandTarget), &root.transform())
                          .transform()
                          .SetLocalPosition({0.0f, 0.0f, 0.3f});
                  }};
}

/// The shipped player with the shipped camera rig, holding a gun attached the way pickups do.
class PlayerAimingTest : public ::testing::Test {
protected:
    PlayerAimingTest() {
        input = &world.engine().AddService<InputSystem>();
        world.engine().AddService<PhysicsWorld>();
        world.engine().AddService<AnimationSystem>();
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.AddComponent<Camera>();
        eye.AddComponent<CameraBrain>();
        rig = &BuildPlayerCameraRig();
        auto load = CharacterCatalog::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/characters.json");
        // A constructor cannot use the ASSERT macros because they return a value-less result from
        // the function, so a failed load is recorded here with its error text.
        EXPECT_TRUE(load.characters) << load.error;
        player = &Instantiate(PlayerCharacter::Make(load.characters->front()));
        shooter = player->GetComponent<ThirdPersonShooterController>();
        world.Step();
    }

    // The gun is switched on before the pick event goes out, so listeners are handed a weapon that
    // is already active. The info is shared and the gun belongs to the scene, so the returned
    // reference holds only as long as the world.
    PlayerWeapon& Arm() {
        auto info = std::make_shared<GunInfo>();
        info->model = GripOnlyModel();
        Transform* holder = PlayerAiming::GunHolder(*player);
        EXPECT_NE(holder, nullptr);
        PlayerWeapon& gun = PlayerWeapon::Attach(info, *holder);
        gun.gameObject().SetActive(true);
        EventManager::InvokeOnPickItemEvent(&gun);
        return gun;
    }

    test::TestWorld world;
    InputSystem* input = nullptr;
    PlayerCamera* rig = nullptr;
    SceneObject* player = nullptr;
    ThirdPersonShooterController* shooter = nullptr;
};

TEST_F(PlayerAimingTest, TheGunHangsFromTheRightHandAndTheLeftHandReachesForItsGripWhileAiming) {
    ASSERT_NE(shooter, nullptr);
    Transform* hand = player->GetComponent<HumanoidRig>()->bone(HumanBone::RightHand);
    PlayerWeapon& gun = Arm();
    // The gun's parent is the holder and the holder's parent is the hand bone, hence two steps up.
    EXPECT_EQ(gun.transform().parent()->parent(), hand);

    input->InjectKey(KeyCode::Mouse0, true);
    world.Step(3);
    TwoBoneIKConstraint& leftHand = *shooter->leftHandIK;
    EXPECT_EQ(leftHand.weight(), 1.0f);
    // The grip may be out of reach in the firing pose; then the arm stretches straight at it.
    const Vector3 shoulder = leftHand.root()->position();
    const Vector3 grip = GunModel::LeftHandTarget(gun.gameObject())->transform().position();
    const Vector3 wrist = leftHand.tip()->position();
    // Directions from the shoulder are compared instead of positions, so an arm too short for the
    // grip passes as long as it points within 2 degrees of it.
    EXPECT_LT(Vector3::Angle(wrist - shoulder, grip - shoulder), 2.0f);
    EXPECT_EQ(shooter->aimRig->weight(), 1.0f) << "aiming at no one bends the chest toward the point";
    EXPECT_TRUE(rig->aimCamera->activeSelf()) << "the rig's aim camera is the one switched on";
    // Aiming must slow the look speed below the normal constant, and the release below must bring
    // back exactly that constant.
    EXPECT_LT(player->GetComponent<ThirdPersonController>()->Sensitivity, PlayerCharacter::kLookSensitivity);

    // One step is enough after the release: the weight must be exactly 0, with no fade still
    // running.
    input->InjectKey(KeyCode::Mouse0, false);
    world.Step();
    EXPECT_EQ(leftHand.weight(), 0.0f);
    EXPECT_FALSE(rig->aimCamera->activeSelf());
    EXPECT_EQ(player->GetComponent<ThirdPersonController>()->Sensitivity, PlayerCharacter::kLookSensitivity);
}

}  // namespace
}  // namespace rp
