/*
 * Runs whole frames through the render service and checks them by pixels read back, frame
 * statistics and each renderer's visibility. The tests place cameras, lights and boxes, then
 * either step the world, which is enough to update visibility, or call Capture for the picture.
 * Pixel checks compare a few chosen points loosely, so small shading differences do not break
 * them, while picture sizes and counters must match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/DebugLines.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Objects.h"
#include "tests/render/RenderWorld.h"

namespace rp {
namespace {

class RenderServiceTest : public test::RenderWorld {
protected:
    // Stands at the origin looking along +Z; tests that need distance from a box there move it
    // afterwards.
    Camera& MakeMainCamera() {
        SceneObject& o = SceneObject::Create("Main Camera");
        o.SetTag("MainCamera");
        return o.AddComponent<Camera>();
    }
    MeshRenderer& MakeBox(Vector3 position, Color color) {
        SceneObject& o = SceneObject::Create("Box");
        o.transform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(PrimitiveType::Box, color);
    }
};

TEST_F(RenderServiceTest, VisibilityFollowsWhatTheCamerasSaw) {
    MeshRenderer& ahead = MakeBox({0, 0, 5}, Color::red());
    MeshRenderer& behind = MakeBox({0, 0, -5}, Color::red());
    world.Step();
    EXPECT_FALSE(ahead.isVisible()) << "no camera, nothing seen";
    Camera& cam = MakeMainCamera();
    world.Step();
    EXPECT_TRUE(ahead.isVisible());
    EXPECT_FALSE(behind.isVisible());
    // Half a turn about the vertical swaps which box is in view, so visibility must be worked out
    // anew each frame and not just added to.
    cam.transform().SetEulerAngles({0, 180, 0});
    world.Step();
    EXPECT_FALSE(ahead.isVisible());
    EXPECT_TRUE(behind.isVisible());
    // Disabling counts at once, with no step in between: the renderer stops being visible and
    // leaves the service's count, so one of the two boxes remains.
    behind.SetEnabled(false);
    EXPECT_FALSE(behind.isVisible());
    EXPECT_EQ(render->rendererCount(), 1u);
}

// Uses a bare TestWorld so that the renderer can exist before the service does; in the fixture the
// service is already open when a test begins.
TEST(RenderServiceOrderTest, RenderersMadeBeforeTheServiceAreDrawnToo) {
    test::TestWorld world;
    SceneObject& o = SceneObject::Create("Early");
    o.transform().SetPosition({0, 0, 5});
    MeshRenderer& early = o.AddComponent<MeshRenderer>(PrimitiveType::Box, Color::red());
    SceneObject::Create("Main Camera").AddComponent<Camera>();
    WindowSettings settings;
    settings.headless = true;
    std::string error;
    RenderService* render = RenderService::Open(world.engine(), settings, error);
    ASSERT_NE(render, nullptr) << error;
    world.Step();
    EXPECT_TRUE(early.isVisible());
}

TEST_F(RenderServiceTest, DrawsLitColoursInFrontOfTheSky) {
    Camera& cam = MakeMainCamera();
    cam.transform().SetPosition({0, 0, -3});
    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({30, 20, 0});
    sun.AddComponent<Light>();
    MakeBox({0, 0, 0}, Color::red());
    const RgbaImage& img = Capture();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    Color centre = img.Pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.3f);
    // Picture rows count from the top, so (2, 2) is in the upper left corner, clear of the box.
    Color corner = img.Pixel(2, 2);
    EXPECT_GT(corner.b, corner.r) << "blue sky above";
    EXPECT_EQ(render->stats().triangles, 12 + 12 + 1) << "the box in the shadow map and the view, and the sky";
    // One call each for the shadow map, the box in the view and the sky; an added pass or a batch
    // that splits would show up here.
    EXPECT_EQ(render->stats().drawCalls, 3);
}

// A wall the sun only grazes must not shadow itself: self-shadowing shows as dark bands across
// a face that should be one even shade. The sun stands as high as the city's, over as much view.
TEST_F(RenderServiceTest, AWallTheSunGrazesIsLitEvenlyWithoutBands) {
    render->environment().shadowDistance = 70.0f;
    constexpr float kElevation = 48.0f;
    // The level share of the sun's direction: pitched 48 degrees down, its rays run along (0,
    // -0.74, 0.67).
    const float level = std::cos(kElevation * Mathf::Deg2Rad);
    for (float facing : {0.04f, 0.1f, 0.2f, 0.4f}) {
        SCOPED_TRACE(facing);
        SceneObject& sun = SceneObject::Create("Sun");
        sun.transform().SetEulerAngles({kElevation, 0.0f, 0.0f});
        sun.AddComponent<Light>();
        // The wall's face turned so the sun meets it at `facing`.
        const float c = facing / level;
        // A unit vector whose dot product with the direction towards the sun is c * level, which
        // is `facing`. For 0.1, c is 0.1 / 0.67 = 0.149 and the normal is (0.989, 0, -0.149). The
        // root needs `facing` to stay at or below level, so 0.67 is the limit for new values in
        // the list.
        const Vector3 normal{std::sqrt(1.0f - c * c), 0.0f, -c};
        SceneObject& wall = SceneObject::Create("Wall");
        wall.transform().SetPositionAndRotation({0, 6, 0}, Quaternion::LookRotation(normal));
        wall.transform().SetLocalScale({40.0f, 12.0f, 0.5f});
        wall.AddComponent<MeshRenderer>(PrimitiveType::Box, Color::white());
        Camera& cam = MakeMainCamera();
        // Eight units out along the normal at the wall's middle height, looking straight back at
        // it.
        cam.transform().SetPositionAndRotation(normal * 8.0f + Vector3{0, 6, 0}, Quaternion::LookRotation(-normal));
        const RgbaImage& img = Capture();
        float lo = 1.0f, hi = 0.0f;
        // Samples every other pixel in the middle half of the picture each way, to stay off the
        // wall's edges. The wall is white, so the green channel alone can stand for brightness.
        for (int y = kHeight / 4; y < kHeight * 3 / 4; y += 2) {
            for (int x = kWidth / 4; x < kWidth * 3 / 4; x += 2) {
                float g = img.Pixel(x, y).g;
                lo = std::min(lo, g);
                hi = std::max(hi, g);
            }
        }
        EXPECT_LT(hi - lo, 0.03f) << "bands from " << lo << " to " << hi;
        // The next angle builds its own camera, sun and wall. Destroy waits for the end of a
        // frame, so without the step the old ones would still be there for the next picture.
        Destroy(cam.gameObject());
        Destroy(sun);
        Destroy(wall);
        world.Step();
    }
}

TEST_F(RenderServiceTest, ARendererHiddenFromViewsLeavesThePictureButKeepsItsShadow) {
    Camera& cam = MakeMainCamera();
    cam.transform().SetPosition({0, 0, -3});
    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({30, 20, 0});
    sun.AddComponent<Light>();
    MeshRenderer& box = MakeBox({0, 0, 0}, Color::red());
    box.drawnInViews = false;
    const RgbaImage& img = Capture();
    // The lit red box keeps green below 0.3 at this pixel in the test above, so more than that
    // means the background shows through.
    EXPECT_GT(img.Pixel(kWidth / 2, kHeight / 2).g, 0.3f) << "the red box is not in the picture";
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(render->stats().triangles, 12 + 1) << "the box in the shadow map only, and the sky";
}

TEST_F(RenderServiceTest, CaptureWritesAPngOrSaysWhyNot) {
    MakeMainCamera();
    auto path = std::filesystem::temp_directory_path() / "ridgeport_render_test.png";
    // A file left by an earlier run could otherwise pass the size check below.
    std::filesystem::remove(path);
    std::string error;
    // Before the first frame there is no picture to write, and the caller learns so from the
    // return value and the message.
    EXPECT_FALSE(render->lastCapture().WritePng(path.string(), error));
    EXPECT_EQ(error, "no frame has been drawn");
    const RgbaImage& img = Capture();
    EXPECT_TRUE(img.WritePng(path.string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);

    EXPECT_FALSE(img.WritePng("/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
}

TEST_F(RenderServiceTest, DebugLinesShowForTheirTimeOverTheWorld) {
    Camera& cam = MakeMainCamera();
    cam.transform().SetPosition({0, 0, -5});
    DebugLines::Line({-3, 0, 0}, {3, 0, 0}, Color::green());
    DebugLines::Box(Bounds({0, 0, 0}, {1, 1, 1}), Color::red(), 0.5f);
    // The line is one segment and the box has 12 edges: 13 before the frame. The line was given no
    // duration and lasts a single frame, while the edges stay for 0.5 seconds.
    EXPECT_EQ(render->debugLineCount(), 13u);
    const RgbaImage& img = Capture();
    // A quarter of the way across is left of the box, so this pixel can only get its colour from
    // the green line.
    Color onLine = img.Pixel(kWidth / 4, kHeight / 2);
    EXPECT_GT(onLine.g, 0.9f);
    EXPECT_LT(onLine.r, 0.1f);
    EXPECT_EQ(render->debugLineCount(), 12u) << "a line for one frame is gone after it";
    world.Advance(0.6f);
    EXPECT_EQ(render->debugLineCount(), 0u);
}

/// Moves its object in LateUpdate, as a late-running controller might.
class LateMover : public Component {
public:
    void LateUpdate() override { transform().Translate({1, 0, 0}); }
};

TEST_F(RenderServiceTest, CamerasFollowTargetsMovedLateInTheFrame) {
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<CameraBrain>();
    SceneObject& target = SceneObject::Create("Target");
    VirtualCamera& vcam = SceneObject::Create("Follow").AddComponent<VirtualCamera>();
    vcam.SetFollow(&target.transform());
    target.AddComponent<LateMover>();  // runs after the brain's LateUpdate
    // The mover shifts the target by one unit after the brain's LateUpdate, so a camera placed
    // only there would trail by that unit. The check holds only if the camera is placed again
    // before the frame is drawn.
    world.Step(3);
    EXPECT_NEAR(cameraObject.transform().position().x, target.transform().position().x, 1e-5f)
        << "the drawn frame puts the camera where the target ended up";
}

TEST_F(RenderServiceTest, TheSurfaceFollowsTheScreenSize) {
    MakeMainCamera();
    // Changed after the service was opened, so the surface has to be resized and not merely
    // created to fit.
    Screen::SetSize(200, 100);
    const RgbaImage& img = Capture();
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 100);
}

}  // namespace
}  // namespace rp
