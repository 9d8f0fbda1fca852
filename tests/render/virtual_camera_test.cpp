/*
 * Checks how virtual cameras are chosen, placed and blended. One of them is live at a time, picked
 * by priority and then by which was enabled last, and the CameraBrain makes the real camera match
 * it, taking blendTime seconds when the live one changes. The tests read the choice from
 * VirtualCamera::live(), the placing from State(), and the blend from the brain's transform after
 * stepping. The fixture's frame lasts 0.1 seconds, so ten steps make one second.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCamera& MakeVirtual(const char* name, Vector3 position) {
        SceneObject& o = SceneObject::Create(name);
        o.transform().SetPosition(position);
        return o.AddComponent<VirtualCamera>();
    }
    CameraBrain& MakeBrain(float blendTime) {
        SceneObject& o = SceneObject::Create("Main Camera");
        o.SetTag("MainCamera");
        o.AddComponent<Camera>();
        CameraBrain& brain = o.AddComponent<CameraBrain>();
        brain.blendTime = blendTime;
        return brain;
    }
    test::TestWorld world{0.1f};
};

TEST_F(VirtualCameraTest, TheMostRecentlyEnabledCameraIsLive) {
    VirtualCamera& a = MakeVirtual("A", {0, 0, 0});
    VirtualCamera& b = MakeVirtual("B", {10, 0, 0});
    EXPECT_EQ(VirtualCamera::live(), &b);
    b.gameObject().SetActive(false);
    EXPECT_EQ(VirtualCamera::live(), &a);
    b.gameObject().SetActive(true);
    EXPECT_EQ(VirtualCamera::live(), &b);
    // Turning just the component off and on counts as enabling too, so A becomes the most recent
    // without its object being touched.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ(VirtualCamera::live(), &a);
    // A was enabled last, so only the higher priority can bring B back on top.
    b.priority = a.priority + 1;
    EXPECT_EQ(VirtualCamera::live(), &b) << "priority outranks recency";
    Destroy(b.gameObject());
    // The destroyed object goes at the end of the frame, so the step has to come before the check.
    world.Step();
    EXPECT_EQ(VirtualCamera::live(), &a);
}

TEST_F(VirtualCameraTest, BrainBlendsToTheNewCameraAndEndsOnIt) {
    VirtualCamera& a = MakeVirtual("A", {0, 0, 0});
    a.fieldOfView = 40.0f;
    CameraBrain& brain = MakeBrain(1.0f);
    world.Step();
    Transform& cam = brain.transform();
    EXPECT_EQ(cam.position(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(brain.isBlending()) << "the first camera is taken at once";

    VirtualCamera& b = MakeVirtual("B", {10, 0, 0});
    b.transform().SetEulerAngles({0, 90, 0});
    b.fieldOfView = 70.0f;
    world.Step(5);  // half way through the blend
    EXPECT_TRUE(brain.isBlending());
    EXPECT_EQ(brain.activeVirtualCamera(), &b);
    // An even blend would be near x = 5 here. The limits are wide so that the test does not depend
    // on the exact easing curve.
    EXPECT_GT(cam.position().x, 2.0f);
    EXPECT_LT(cam.position().x, 8.0f);
    // Eleven steps in all, one more than the blend's ten, which leaves room for rounding in the
    // summed time.
    world.Step(6);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_NEAR(Vector3::Distance(cam.position(), {10, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(cam.rotation(), b.transform().rotation()), 0.0f, 0.1f);
    // The field of view starts at 40 and has to arrive at B's value along with the position and
    // rotation.
    EXPECT_FLOAT_EQ(brain.GetComponent<Camera>()->fieldOfView, 70.0f);

    // Going back blends from where the camera stands, and lands on A as A is now.
    b.SetEnabled(false);
    a.transform().SetPosition({0, 5, 0});
    world.Step(11);
    EXPECT_NEAR(Vector3::Distance(cam.position(), {0, 5, 0}), 0.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, ZeroBlendTimeCuts) {
    MakeVirtual("A", {0, 0, 0});
    CameraBrain& brain = MakeBrain(0.0f);
    world.Step();
    // With no blend a single step is enough for the camera to cover the full 30 units.
    MakeVirtual("B", {0, 0, 30});
    world.Step();
    EXPECT_EQ(brain.transform().position(), (Vector3{0, 0, 30}));
}

TEST_F(VirtualCameraTest, ThirdPersonFollowSitsBehindTheShoulderAndLooksAtTheTarget) {
    SceneObject& player = SceneObject::Create("Player");
    player.transform().SetPosition({5, 0, 5});
    player.transform().SetEulerAngles({0, 90, 0});  // facing +X
    SceneObject& head = SceneObject::Create("Head", &player.transform());
    head.transform().SetLocalPosition({0, 1.7f, 0});
    VirtualCamera& vcam = MakeVirtual("Follow", {0, 0, 0});
    vcam.body.enabled = true;
    vcam.body.shoulderOffset = {0.5f, 1.5f, 0};
    vcam.body.cameraDistance = 4.0f;
    vcam.SetFollow(&player.transform());
    // With no physics in this engine nothing pulls the camera in.
    CameraState s = vcam.State();
    // The offsets turn with the player: facing +X, its right is -Z and its back is -X. From (5, 0,
    // 5) the shoulder is at (5, 1.5, 4.5), and four units further back is (1, 1.5, 4.5).
    EXPECT_NEAR(Vector3::Distance(s.position, {1, 1.5f, 4.5f}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(s.rotation * Vector3::forward(), Vector3::right()), 0.0f, 0.01f);

    // A look-at target takes over the aim from the player's facing. The head at (5, 1.7, 5) is a
    // little above and to the left of the straight view, so the aim has to leave +X.
    vcam.SetLookAt(&head.transform());
    s = vcam.State();
    Vector3 toHead = (head.transform().position() - s.position).normalized();
    EXPECT_NEAR(Vector3::Angle(s.rotation * Vector3::forward(), toHead), 0.0f, 0.01f);

    // The head is the player's child and goes with it, so the follow and look-at targets are lost
    // together.
    Destroy(player);
    world.Step();
    EXPECT_EQ(vcam.follow(), nullptr);
    EXPECT_EQ(vcam.State().position, vcam.transform().position()) << "a lost target leaves the camera where it is";
}

TEST_F(VirtualCameraTest, AWallBetweenTargetAndCameraPullsTheCameraIn) {
    world.engine().AddService<PhysicsWorld>();
    SceneObject& target = SceneObject::Create("Target");
    target.AddComponent<BoxCollider>();  // the target's own body does not count: the cast starts in it
    VirtualCamera& vcam = MakeVirtual("Follow", {0, 0, 0});
    vcam.body.enabled = true;
    vcam.body.shoulderOffset = {0, 0, 0};
    vcam.body.cameraDistance = 6.0f;
    vcam.body.cameraRadius = 0.25f;
    vcam.SetFollow(&target.transform());
    // The target stands unturned at the origin, facing +Z, so the full distance behind it is z =
    // -6.
    EXPECT_NEAR(vcam.State().position.z, -6.0f, 1e-4f);

    SceneObject& wall = SceneObject::Create("Wall");
    wall.transform().SetPosition({0, 0, -4});
    // The wall reaches half its thickness to each side of z = -4, which puts the near face at -4 +
    // 0.25 = -3.75. A camera radius of 0.25 allows -3.5 at most, and the small extra gap brings it
    // to about -3.45.
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
    world.Step();
    // The wall's near face is at z = -3.75; the camera keeps its radius and a few centimetres
    // clear of it.
    EXPECT_NEAR(vcam.State().position.z, -3.45f, 0.03f);

    // Inverting the wall's bit keeps every other layer in the mask, so the cast passes through the
    // wall and the full distance returns.
    vcam.body.collisionMask = ~LayerMask::Of(wall.layer());
    EXPECT_NEAR(vcam.State().position.z, -6.0f, 1e-4f) << "layers outside the mask do not pull";
}

}  // namespace
}  // namespace rp
