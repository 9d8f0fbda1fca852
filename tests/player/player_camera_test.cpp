/*
 * Pushes the shipped player against walls and checks where his follow and aim cameras end up. The
 * fixture builds the rig before the player, and the tests either turn the camera target directly
 * and read each virtual camera's computed state, or add a real camera and see which body parts it
 * is allowed to draw. Physics queries on the wall's layer tell whether a camera is inside the wall
 * or has lost sight of the player.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/PlayerCharacter.h"
#include "packages/vehicles/PlayerCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Objects.h"
#include "player/CharacterCatalog.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

/// The shipped player and the shipped camera rig, with a wall to push the player against.
class PlayerCameraTest : public ::testing::Test {
protected:
    PlayerCameraTest() {
        world.engine().AddService<PhysicsWorld>();
        rig = &BuildPlayerCameraRig();
        auto load = CharacterCatalog::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/assets/data/characters.json");
        EXPECT_TRUE(load.characters) << load.error;
        player = &Instantiate(PlayerCharacter::Make(load.characters->front()));
        // The camera target is the point both cameras hang from, so turning it swings them around
        // the player.
        pivot = &player->GetComponent<ThirdPersonController>()->VeyraCameraTarget->transform();
        world.Step();
    }

    /// A wall whose near face stands `gap` metres from the player's feet in `direction`; the
    /// player then walks into it until his capsule stops him.
    SceneObject& WallAt(const Vector3& direction, float gap) {
        SceneObject& wall = SceneObject::Create("Wall");
        constexpr float kThickness = 0.5f;
        // The centre lies half a thickness beyond the gap: for a gap of 0.6 along +X it is at x =
        // 0.85, which puts the near face at 0.6. At 4 m tall and raised by 2 m, the wall stands
        // from y = 0 to 4.
        wall.transform().SetPosition(direction * (gap + kThickness * 0.5f) + Vector3{0, 2, 0});
        wall.transform().SetRotation(Quaternion::LookRotation(direction));
        wall.AddComponent<BoxCollider>().SetSize({8, 4, kThickness});
        // The wall gets a step in the physics world before the player is moved against it.
        world.Step();
        auto* capsule = player->GetComponent<CharacterController>();
        // Ten moves of 0.2 m ask for 2 m in total, more than the gaps of 0.6 and 0.4 used here, so
        // it is the wall that ends the walk.
        for (int i = 0; i < 10; ++i) capsule->Move(direction * 0.2f);
        return wall;
    }

    // Both cameras are asked for their own state, so the aim camera can be checked without being
    // the live one.
    std::vector<VirtualCamera*> Cameras() {
        return {rig->followCamera.get(), rig->aimCamera->GetComponent<VirtualCamera>()};
    }

    TestWorld world;
    PlayerCamera* rig = nullptr;
    SceneObject* player = nullptr;
    Transform* pivot = nullptr;
};

TEST_F(PlayerCameraTest, HuggingAWallOnTheCamerasSideKeepsBothCamerasOutOfItAndOnThePlayersSide) {
    SceneObject& wall = WallAt(Vector3::right(), 0.6f);
    const LayerMask walls = LayerMask::Of(wall.layer());
    // The two bounds show that he did move up to the wall and did not pass through it; otherwise
    // the camera checks would prove nothing.
    ASSERT_LT(player->transform().position().x, 0.6f);
    ASSERT_GT(player->transform().position().x, 0.25f) << "the capsule rests against the wall";

    // The orbit turned a little either way, as a player sliding along the wall would have it.
    for (float yaw : {0.0f, 25.0f, -25.0f, 60.0f}) {
        for (float pitch : {0.0f, 30.0f}) {
            // No step runs between turning the pivot and reading the cameras, so no component
            // update can turn it back first.
            pivot->SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
            for (VirtualCamera* camera : Cameras()) {
                SCOPED_TRACE(camera->gameObject().name() + " yaw " + std::to_string(yaw) + " pitch " +
                             std::to_string(pitch));
                Vector3 eye = camera->State().position;
                // The small sphere demands some clearance, so a camera just touching the wall's
                // face fails too. The line from pivot to eye then catches a camera that has ended
                // up on the far side.
                EXPECT_FALSE(Physics::CheckSphere(eye, 0.1f, walls)) << "the camera is inside the wall";
                EXPECT_FALSE(Physics::Linecast(pivot->position(), eye, walls)) << "the wall hides the player";
            }
        }
    }
}

TEST_F(PlayerCameraTest, BackedAgainstAWallTheCameraHidesThePlayerItWouldLookOutOfAndShowsHimAgainAfter) {
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    // Without a blend the real camera sits at the virtual camera's place after a single step, so
    // its position can be compared at once.
    eye.AddComponent<CameraBrain>().blendTime = 0.0f;
    auto drawn = [&] {
        int n = 0;
        // Inactive children are included here and in the total below, so both counts cover the
        // same set of renderers.
        for (Renderer* r : player->GetComponentsInChildren<Renderer>(true)) n += r->drawnInViews ? 1 : 0;
        return n;
    };
    const int body = static_cast<int>(player->GetComponentsInChildren<Renderer>(true).size());
    ASSERT_GT(body, 0);
    world.Step();
    EXPECT_EQ(drawn(), body) << "in the open the whole body is drawn";

    SceneObject& wall = WallAt(Vector3::back(), 0.4f);
    world.Step();
    Vector3 camera = eye.transform().position();
    // The wall leaves the camera closer to the pivot than its near limit, which is the condition
    // under which the body is hidden.
    EXPECT_LT(Vector3::Distance(camera, pivot->position()), rig->followCamera->body.nearLimit);
    EXPECT_FALSE(Physics::CheckSphere(camera, 0.1f, LayerMask::Of(wall.layer()))) << "not pushed into the wall";
    EXPECT_EQ(drawn(), 0) << "the camera would look out through his head";
    // Drawing in views and casting shadows are separate flags, and only the first may change.
    EXPECT_TRUE(player->GetComponentsInChildren<Renderer>(true).front()->castShadows) << "his shadow stays";

    player->GetComponent<CharacterController>()->Move(Vector3::forward() * 4.0f);
    world.Step();
    EXPECT_EQ(drawn(), body) << "stepping away from the wall brings him back";
}

TEST_F(PlayerCameraTest, AwayFromWallsTheCamerasKeepTheirFullDistance) {
    for (VirtualCamera* camera : Cameras()) {
        SCOPED_TRACE(camera->gameObject().name());
        // Camera distance is measured from the shoulder point, which is the pivot plus the offset
        // turned with it, and not from the pivot itself.
        Vector3 shoulder = pivot->position() + pivot->rotation() * camera->body.shoulderOffset;
        EXPECT_NEAR(Vector3::Distance(camera->State().position, shoulder), camera->body.cameraDistance, 1e-3f);
    }
}

}  // namespace
}  // namespace rp
