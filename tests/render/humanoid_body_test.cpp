/*
 * Builds a humanoid rig, dresses it in coloured body parts and checks through the renderers' world
 * bounds that the figure has a person's height and that a sleeve follows the bone it hangs from.
 */
#include <gtest/gtest.h>

#include "platform/anim/HumanoidRig.h"
#include "platform/render/HumanoidBody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(HumanoidBodyTest, PartsHangOffTheBonesSoAPoseMovesThem) {
    test::TestWorld world;
    SceneObject& root = SceneObject::Create("Character");
    HumanoidRig& rig = BuildHumanoidRig(root);
    BodyColors colors;
    colors.shirt = Color::red();
    DressHumanoid(rig, colors);

    // Standing at rest the body fills the rig's height, feet on the ground.
    Bounds body = root.GetComponentInChildren<MeshRenderer>()->bounds();
    // The box starts as the first renderer's bounds, so no point outside the body enters the
    // union; both corners of each renderer then stretch it over them all.
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        body.Encapsulate(r->bounds().min());
        body.Encapsulate(r->bounds().max());
    }
    EXPECT_NEAR(body.min().y, 0.0f, 0.05f);
    EXPECT_GT(body.max().y, 1.6f);
    EXPECT_LT(body.max().y, 1.95f);

    Transform* arm = rig.bone(HumanBone::RightUpperArm);
    Transform* part = arm->Find("RightUpperArmPart");
    ASSERT_NE(part, nullptr);
    MeshRenderer* sleeve = part->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(sleeve, nullptr);
    EXPECT_EQ(sleeve->material()->color, Color::red());
    float hanging = sleeve->bounds().center.y;
    // Half a turn about the forward axis swings the hanging arm up past the shoulder. No frame is
    // stepped before the bounds are read again, so they must follow the bone's current transform.
    arm->SetLocalRotation(Quaternion::AngleAxis(180.0f, Vector3::forward()));
    EXPECT_GT(sleeve->bounds().center.y, hanging + 0.2f) << "the raised arm's sleeve goes up with it";
}

}  // namespace
}  // namespace rp
