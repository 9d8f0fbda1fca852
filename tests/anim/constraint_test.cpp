#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidClips.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class ConstraintTest : public ::testing::Test {
protected:
    ConstraintTest() {
        world.engine().AddService<AnimationSystem>();
        world.Build("rig", [](Scene&) {});
    }
    test::TestWorld world{0.02f};
};

float AimError(const MultiAimConstraint& aim, const Vector3& goal) {
    Transform& bone = *aim.constrainedObject();
    return Vector3::Angle(bone.rotation() * aim.aimAxis, goal - bone.position());
}

TEST_F(ConstraintTest, AimTurnsTheBoneTowardItsTargetByItsWeight) {
    struct Case {
        float weight;
        float remaining;  ///< degrees still between the aim axis and the target
    };
    for (Case c : {Case{0.0f, 90.0f}, Case{0.5f, 45.0f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.weight);
        SceneObject& body = SceneObject::Create("body");
        SceneObject& chest = SceneObject::Create("chest", &body.transform());
        chest.transform().SetLocalPosition({0, 1.4f, 0});
        SceneObject& target = SceneObject::Create("target");
        target.transform().SetPosition({5, 1.4f, 0});  // square to the right of a chest facing +Z
        auto& aim = body.AddComponent<MultiAimConstraint>();
        aim.SetConstrainedObject(&chest.transform());
        aim.SetTarget(&target.transform());
        aim.SetWeight(c.weight);
        // Several frames with nothing re-posing the chest: a partial weight must not creep on.
        world.Step(5);
        EXPECT_NEAR(AimError(aim, target.transform().position()), c.remaining, 0.1f);
    }
}

TEST_F(ConstraintTest, AimRespectsItsLimitAndFollowsAPointWithoutATarget) {
    SceneObject& head = SceneObject::Create("head");
    auto& aim = head.AddComponent<MultiAimConstraint>();
    aim.SetConstrainedObject(&head.transform());
    aim.targetPoint = {0, 0, -3};  // straight behind
    aim.limit = 60.0f;
    world.Step();
    EXPECT_NEAR(AimError(aim, aim.targetPoint), 120.0f, 0.1f);
}

TEST_F(ConstraintTest, DisablingTheAimPutsAnUnanimatedBoneBack) {
    SceneObject& head = SceneObject::Create("head");
    auto& aim = head.AddComponent<MultiAimConstraint>();
    aim.SetConstrainedObject(&head.transform());
    aim.targetPoint = {3, 0, 0};
    world.Step();
    aim.SetEnabled(false);
    EXPECT_NEAR(Quaternion::Angle(head.transform().localRotation(), Quaternion::identity()), 0.0f, 0.01f);
}

class TwoBoneTest : public ConstraintTest {
protected:
    TwoBoneTest() : character(SceneObject::Create("character")), rig(BuildHumanoidRig(character)) {
        target = &SceneObject::Create("target");
        ik = &character.AddComponent<TwoBoneIKConstraint>();
        ik->SetBones(rig.bone(HumanBone::RightUpperArm), rig.bone(HumanBone::RightLowerArm),
                     rig.bone(HumanBone::RightHand));
        ik->SetTarget(&target->transform());
    }
    Vector3 Hand() const { return rig.bone(HumanBone::RightHand)->position(); }
    Vector3 Shoulder() const { return rig.bone(HumanBone::RightUpperArm)->position(); }

    SceneObject& character;
    HumanoidRig& rig;
    SceneObject* target;
    TwoBoneIKConstraint* ik;
};

TEST_F(TwoBoneTest, HandReachesAReachableTarget) {
    // Shoulder at (0.2, 1.4, 0); the arm is 0.54 m from shoulder to wrist.
    const Vector3 targets[] = {{0.3f, 1.3f, 0.35f}, {0.55f, 1.5f, 0.1f}, {0.05f, 1.1f, 0.25f}, {0.2f, 1.0f, -0.2f}};
    for (const Vector3& t : targets) {
        SCOPED_TRACE(testing::Message() << t.x << "," << t.y << "," << t.z);
        target->transform().SetPosition(t);
        world.Step();
        EXPECT_LT(Vector3::Distance(Hand(), t), 0.01f);
    }
}

TEST_F(TwoBoneTest, OutOfReachTheArmStretchesTowardTheTarget) {
    Vector3 t{0.2f, 1.4f, 2.0f};
    target->transform().SetPosition(t);
    world.Step();
    Vector3 toHand = Hand() - Shoulder();
    EXPECT_LT(Vector3::Angle(toHand, t - Shoulder()), 1.0f);
    EXPECT_NEAR(toHand.magnitude(), 0.54f, 0.01f);
}

TEST_F(TwoBoneTest, WeightZeroLeavesTheArmAndAHalfWeightGoesPartWay) {
    target->transform().SetPosition({0.3f, 1.3f, 0.35f});
    Vector3 rest = Hand();
    ik->SetWeight(0.0f);
    world.Step();
    EXPECT_LT(Vector3::Distance(Hand(), rest), 1e-4f);
    ik->SetWeight(0.5f);
    world.Step(3);
    float gap = Vector3::Distance(Hand(), target->transform().position());
    EXPECT_GT(gap, 0.05f);
    EXPECT_LT(gap, Vector3::Distance(rest, target->transform().position()));
}

TEST_F(TwoBoneTest, HintChoosesWhereTheElbowPoints) {
    SceneObject& hint = SceneObject::Create("hint");
    hint.transform().SetPosition({0.8f, 1.2f, 0.1f});  // elbow out to the right
    ik->SetHint(&hint.transform());
    target->transform().SetPosition({0.2f, 1.3f, 0.35f});
    world.Step();
    EXPECT_LT(Vector3::Distance(Hand(), target->transform().position()), 0.01f);
    EXPECT_GT(rig.bone(HumanBone::RightLowerArm)->position().x, 0.3f);
}

TEST_F(TwoBoneTest, SolvesOnTopOfTheAnimatedPoseEachFrame) {
    Animator& animator = character.AddComponent<Animator>();
    animator.SetController(SharedHumanoidController());
    animator.SetFloat(HumanoidParam::Speed, HumanoidClips::kRunSpeed);
    for (int frame = 0; frame < 30; ++frame) {
        target->transform().SetPosition(Shoulder() + Vector3{0.1f, -0.2f, 0.35f});
        world.Step();
        ASSERT_LT(Vector3::Distance(Hand(), target->transform().position()), 0.01f) << "frame " << frame;
    }
}

}  // namespace
}  // namespace rp
