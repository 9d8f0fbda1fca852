/*
 * Renders the same street three times and compares the pictures and triangle counts to show what
 * the distant mesh of a body saves and how little it changes. The first frame uses the meshes as
 * dressed, the second has the distant ones removed, and the third hides the far human. The third
 * picture tells which pixels that human covers, which gives the scale for judging the difference
 * between the first two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/HumanoidRig.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "tests/render/RenderWorld.h"

namespace rp {
namespace {

class DistantMeshTest : public test::RenderWorld {
protected:
    void Street() {
        world.Build("street", [&](Scene&) {
            SceneObject& cam = SceneObject::Create("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetPosition({0, 1.2f, 0});
            cam.AddComponent<Camera>().fieldOfView = 30.0f;
            SceneObject& sun = SceneObject::Create("Sun");
            sun.transform().SetEulerAngles({50, 30, 0});
            sun.AddComponent<Light>();
            near = &Human({-1.2f, 0, 6});
            far = &Human({3.0f, 0, 30});
        });
    }
    // The humans get no Animator, so nothing here changes their pose between the captures.
    SceneObject& Human(const Vector3& at) {
        SceneObject& o = SceneObject::Create("Human");
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles({0, 150, 0});
        BodyColors colors;
        colors.shirt = Color{0.9f, 0.2f, 0.1f};
        DressHumanoid(BuildHumanoidRig(o), colors);
        return o;
    }
    // Takes the distant mesh off each renderer of the body, leaving the full one to be drawn at
    // any range.
    static void Fine(SceneObject& human) {
        for (MeshRenderer* r : human.GetComponentsInChildren<MeshRenderer>()) r->SetDistantMesh(nullptr, 0.0f);
    }
    SceneObject* near = nullptr;
    SceneObject* far = nullptr;
};

// Far away a body is drawn with a fraction of the triangles and looks the same; near, it is drawn
// exactly as before.
TEST_F(DistantMeshTest, AFarHumanDrawsCheaperAndLooksTheSame) {
    Street();
    // Capture returns a reference, so the picture is copied here to outlast the next capture.
    const RgbaImage coarse = Capture();
    const int coarseTriangles = render->stats().triangles;
    Fine(*near);
    Fine(*far);
    const RgbaImage fine = Capture();
    EXPECT_LT(coarseTriangles, render->stats().triangles * 3 / 4);
    far->SetActive(false);
    const RgbaImage without = Capture();

    // Sums the change over three channels: 0.03 in each gives 0.09 and is ignored, 0.04 in each
    // gives 0.12 and counts.
    auto differ = [](const RgbaImage& p, const RgbaImage& q, int x, int y) {
        const Color a = p.Pixel(x, y), b = q.Pixel(x, y);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
    };
    int nearDiffer = 0, farDiffer = 0, farBody = 0;
    for (int y = 0; y < fine.height; ++y) {
        for (int x = 0; x < fine.width; ++x) {
            // The far human stands right of the centre line, the near one left of it.
            if (x < fine.width / 2) {
                nearDiffer += differ(fine, coarse, x, y);
            } else {
                farDiffer += differ(fine, coarse, x, y);
                farBody += differ(fine, without, x, y);
            }
        }
    }
    EXPECT_EQ(nearDiffer, 0);
    ASSERT_GT(farBody, 20) << "the far human is in the picture";
    // Integer division: if the body covers 100 pixels, at most 19 may differ.
    EXPECT_LT(farDiffer, farBody / 5) << "a few edge pixels at most";
}

}  // namespace
}  // namespace rp
