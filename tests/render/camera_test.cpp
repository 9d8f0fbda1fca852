/*
 * Checks how Camera turns world points into screen points, viewport points and rays and back
 * again, which boxes its view takes in, and which camera counts as the main one. The tests build
 * cameras from a Pose, then either send a point out and back or compare it with a position worked
 * out by hand. Depth travels in z through the conversions, which is what makes the way back
 * possible. The screen size is set by a static call and not on the camera, so tests that check
 * pixel positions set it first.
 */
#include <gtest/gtest.h>

#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Each component is compared on its own, so the points may lie up to about 1.73 times tol apart.
void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    float fov;
};

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(const Pose& pose) {
        SceneObject& o = SceneObject::Create("Camera");
        o.transform().SetPosition(pose.position);
        o.transform().SetEulerAngles(pose.euler);
        Camera& cam = o.AddComponent<Camera>();
        cam.fieldOfView = pose.fov;
        return cam;
    }
    test::TestWorld world;
};

// The first pose leaves camera and world axes equal, which lets other tests write world points by
// hand. The other two mix pitch, yaw, roll and field of view.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, 60.0f},
    {{3, 2, -10}, {20, 45, 0}, 40.0f},
    {{-50, 12, 8}, {-35, 200, 10}, 90.0f},
};

TEST_F(CameraTest, WorldToScreenAndBackReturnsThePoint) {
    Screen::SetSize(800, 600);
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose);
        for (Vector3 local : {Vector3{0, 0, 5}, Vector3{1.5f, -0.7f, 12}, Vector3{-3, 2, 40}}) {
            // Starting in camera space fixes the expected depth: local {-3, 2, 40} must give
            // screen z 40 whatever the pose.
            Vector3 point = cam.transform().TransformPoint(local);
            Vector3 screen = cam.WorldToScreenPoint(point);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);
            // The tolerance grows with depth, since the same screen error covers more world
            // farther out: 0.01 at depth 5, 0.08 at depth 40.
            ExpectNear(cam.ScreenToWorldPoint(screen), point, 2e-3f * local.z);
        }
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheProjectedPoint) {
    Screen::SetSize(1280, 720);
    for (const Pose& pose : kPoses) {
        Camera& cam = MakeCamera(pose);
        Vector3 point = cam.transform().TransformPoint({2, 1, 20});
        Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(point));
        // This dot product is a distance along the ray only if the direction has unit length, so
        // the next check fails for an unnormalized direction too.
        float along = Vector3::Dot(point - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), point, 1e-2f);
        // The ray starts on the near plane, not at the camera itself.
        EXPECT_NEAR(Vector3::Dot(ray.origin - cam.transform().position(), cam.transform().forward()), cam.nearClipPlane,
                    1e-4f);
    }
}

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheViewEdges) {
    Screen::SetSize(640, 480);
    Camera& cam = MakeCamera(kPoses[0]);
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {320, 240, 10}, 1e-3f);
    // At 60 degrees vertical the top edge at 10 m is tan(30) * 10 up.
    float top = std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint({0, top, 10}).y, 480.0f, 0.05f);
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1.0f, 10.0f}), {0, top, 10}, 1e-3f);
    Ray centre = cam.ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, Vector3::forward(), 1e-5f);
}

TEST_F(CameraTest, OrthographicMapViewHasNoPerspective) {
    Screen::SetSize(800, 600);
    Camera& cam = MakeCamera({{0, 50, 0}, {90, 0, 0}, 60.0f});  // looking straight down, +Z up the screen
    cam.orthographic = true;
    cam.orthographicSize = 10.0f;
    // orthographicSize is half the view's height, so 600 pixels cover 20 units, 30 pixels each: z
    // = 10 lands at 300 + 10 * 30 = 600. The depth of 50 is the camera's height above the point.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {400, 600, 50}, 1e-2f);
    // Height does not move a point on a map.
    ExpectNear(cam.WorldToScreenPoint({0, 40, 10}), {400, 600, 10}, 1e-2f);
    for (Vector3 p : {Vector3{3, 0, -4}, Vector3{-12, 5, 7}}) {
        ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, 1e-3f);
        Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(p));
        ExpectNear(ray.direction, Vector3::down(), 1e-5f);
        EXPECT_NEAR(ray.origin.x, p.x, 1e-3f);
        EXPECT_NEAR(ray.origin.z, p.z, 1e-3f);
    }
    // The view reaches 10 * 800 / 600 = 13.33 to each side but only 10 along Z, so a box at x = 13
    // is in while one at z = 12 is out.
    EXPECT_TRUE(cam.TestBox(Bounds({13, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(cam.TestBox(Bounds({0, 0, 12}, {1, 1, 1})));
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera& cam = MakeCamera(kPoses[0]);
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    EXPECT_GT(cam.WorldToViewportPoint({0, 0, 5}).z, 0.0f);
}

TEST_F(CameraTest, FrustumBoxTest) {
    Screen::SetSize(1000, 1000);
    Camera& cam = MakeCamera(kPoses[0]);  // 60 degrees, square: edges at 45-ish... tan(30)
    cam.farClipPlane = 100.0f;
    // At depth 10 the view reaches tan(30) * 10 = 5.77 to each side. The box centred at x = -6
    // still counts as visible because part of it crosses that edge, so testing centres alone would
    // not do.
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    } cases[] = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"off to the right", Bounds({20, 0, 10}, {1, 1, 1}), false},
        {"off above", Bounds({0, 20, 10}, {1, 1, 1}), false},
        {"straddling the left edge", Bounds({-6, 0, 10}, {2, 2, 2}), true},
        {"beyond the far plane", Bounds({0, 0, 150}, {1, 1, 1}), false},
        {"straddling the far plane", Bounds({0, 0, 100}, {4, 4, 4}), true},
        {"closer than the near plane", Bounds({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), false},
        {"around the camera", Bounds({0, 0, 0}, {4, 4, 4}), true},
    };
    for (const Case& c : cases) EXPECT_EQ(cam.TestBox(c.box), c.visible) << c.what;
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera& other = MakeCamera(kPoses[0]);
    // An enabled camera without the tag does not count, even when it is the only one.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = MakeCamera(kPoses[1]);
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main.SetEnabled(true);
    Destroy(main.gameObject());
    // The camera is looked for only after a step, so the test does not require Destroy to take
    // effect at once.
    world.Step();
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&other});
}

}  // namespace
}  // namespace rp
