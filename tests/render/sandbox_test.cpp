/*
 * Builds the sandbox scene and checks it as a whole: the colours where known objects appear, the
 * number of draw calls with thousands of extra boxes, and the camera's orbit on key input. World
 * points are turned into pixels through the main camera, so the picture checks follow the scene's
 * layout instead of fixed coordinates. The orbit test needs no picture and runs on a bare
 * TestWorld with its own input system.
 */
#include <gtest/gtest.h>

#include "content/scenes/SandboxScene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Objects.h"
#include "tests/render/RenderWorld.h"

namespace rp {
namespace {

class SandboxTest : public test::RenderWorld {
protected:
    /// The picture's pixel where a world point appears.
    Color At(const RgbaImage& img, const Vector3& point) {
        Vector3 s = Camera::main()->WorldToScreenPoint(point);
        // A point behind the camera can project onto the screen too; a depth above zero rules that
        // out.
        EXPECT_GT(s.z, 0.0f);
        int x = static_cast<int>(s.x);
        // Screen points count y from the bottom and picture rows from the top: in a picture 100
        // rows high, y = 0 becomes row 99.
        int y = img.height - 1 - static_cast<int>(s.y);
        EXPECT_TRUE(x >= 0 && x < img.width && y >= 0 && y < img.height) << "off screen: " << x << "," << y;
        // The check above records a failure but does not stop the test, so the clamp keeps the
        // read inside the picture.
        x = std::clamp(x, 0, img.width - 1);
        y = std::clamp(y, 0, img.height - 1);
        return img.Pixel(x, y);
    }
    Vector3 PositionOf(const char* name) { return FindObjectByName(name)->transform().position(); }
    static float Brightness(Color c) { return c.r + c.g + c.b; }
};

TEST_F(SandboxTest, ShowsSkyPrimitivesShadowsAndTheCharacter) {
    world.Build("Sandbox", BuildSandboxScene);
    world.Step();
    const RgbaImage& img = Capture();
    ASSERT_FALSE(img.empty());

    Color sky = img.Pixel(img.width / 2, 1);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky at the top";
    EXPECT_GT(sky.b, 0.5f);

    Color red = At(img, PositionOf("RedBox"));
    EXPECT_GT(red.r, red.g + 0.2f);
    Color blue = At(img, PositionOf("BlueSphere"));
    EXPECT_GT(blue.b, blue.r + 0.2f);
    Color yellow = At(img, PositionOf("YellowCylinder"));
    EXPECT_GT(yellow.r, yellow.b + 0.2f);
    EXPECT_GT(yellow.g, yellow.b + 0.2f);

    // The sphere's shadow falls on the ground along the sun's rays; beside it the ground is lit.
    Vector3 sunDir = Light::sun()->transform().forward();
    Vector3 centre = PositionOf("BlueSphere");
    // Follows the ray from the sphere's centre down to y = 0. With a centre at height 1 and a
    // sunDir.y of -0.5, say, the factor is -1 / -0.5 = 2. The sun has to point downwards for this
    // to work.
    Vector3 shadow = centre + sunDir * (-centre.y / sunDir.y);
    // This direction is level and square to the sun's rays, so two units along it stay on the
    // ground and lead out of the shadow sideways.
    Vector3 open = shadow + Vector3::Cross(sunDir, Vector3::up()).normalized() * 2.0f;
    EXPECT_LT(Brightness(At(img, shadow)), Brightness(At(img, open)) * 0.8f) << "shadowed ground is darker";

    // The shirt of the character standing at the origin, seen at its chest.
    Color chest = At(img, {0, 1.35f, 0});
    EXPECT_GT(chest.b, chest.r) << "blue shirt";
    EXPECT_TRUE(FindObjectByName("RightUpperArm")->GetComponentInChildren<MeshRenderer>()->isVisible());
}

TEST_F(SandboxTest, FiveThousandBoxesInViewTakeFewDrawCalls) {
    world.Build("Sandbox", [](Scene& scene) {
        BuildSandboxScene(scene);
        // A carpet of small boxes between the character and the wall, all in the camera's view.
        for (int i = 0; i < 5000; ++i) {
            SceneObject& box = SceneObject::Create("Crate");
            // A grid of 100 by 50: x runs from -6 to 5.88 and z from 1 to 12.76. A height of 0.1
            // is half of the box's 0.2, so the boxes stand on the ground, with gaps of 0.02
            // between neighbours in x.
            box.transform().SetPosition(
                {static_cast<float>(i % 100) * 0.12f - 6.0f, 0.1f, static_cast<float>(i / 100) * 0.24f + 1.0f});
            box.transform().SetLocalScale({0.1f, 0.2f, 0.1f});
            box.AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.6f, 0.4f, 0.2f});
        }
    });
    world.Step();
    int seen = 0;
    // The crates are given no tag and so turn up here; the name check leaves out the sandbox's own
    // objects.
    for (SceneObject* o : FindGameObjectsWithTag("Untagged")) {
        if (o->name() == "Crate" && o->GetComponent<MeshRenderer>()->isVisible()) ++seen;
    }
    EXPECT_EQ(seen, 5000);
    // Drawn one by one the crates would take 5000 calls, so the limit holds only if boxes sharing
    // a mesh go out together.
    EXPECT_LE(render->stats().drawCalls, 50);
}

TEST(SandboxOrbitTest, KeysTurnTheCameraAroundTheCharacter) {
    test::TestWorld world;
    InputSystem& input = world.engine().AddService<InputSystem>();
    world.Build("Sandbox", BuildSandboxScene);
    world.Step();
    Vector3 before = Camera::main()->transform().position();
    float radius = Vector3::Distance(before, {0, 1, 0});
    // No release is injected, so the key stays down for the whole half second.
    input.InjectKey(KeyCode::E, true);
    world.Advance(0.5f);
    Vector3 after = Camera::main()->transform().position();
    // This measures the chord, not the arc: for 45 degrees it is 2 * sin 22.5, or about 0.77 of
    // the orbit's level radius.
    EXPECT_GT(Vector3::Distance(before, after), 2.0f) << "about 45 degrees of orbit";
    EXPECT_NEAR(Vector3::Distance(after, {0, 1, 0}), radius, 0.05f) << "at the same distance from the pivot";
}

}  // namespace
}  // namespace rp
