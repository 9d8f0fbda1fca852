#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidClips.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

namespace P = HumanoidParam;

class HumanoidControllerTest : public ::testing::Test {
protected:
    HumanoidControllerTest() {
        world.engine().AddService<AnimationSystem>();
        world.Build("humans", [](Scene&) {});
        SceneObject& o = SceneObject::Create("human");
        rig = &BuildHumanoidRig(o);
        animator = &o.AddComponent<Animator>();
        animator->SetController(BuildHumanoidController());
        world.Step();
    }
    bool In(const char* state, int layer = 0) const { return animator->GetCurrentStateInfo(layer).IsName(state); }
    /// Playing the state, or fading into it.
    bool Reached(const char* state, int layer = 0) const {
        return In(state, layer) || animator->GetNextStateInfo(layer).IsName(state);
    }

    test::TestWorld world{1.0f / 60.0f};
    HumanoidRig* rig = nullptr;
    Animator* animator = nullptr;
};

TEST_F(HumanoidControllerTest, BuildsWithoutMistakes) {
    for (const std::string& line : world.log()) EXPECT_EQ(line.find("Animator"), std::string::npos) << line;
    EXPECT_TRUE(In("Locomotion"));
    EXPECT_TRUE(In("Empty", 1));
    EXPECT_TRUE(animator->GetBool(P::Grounded));
}

TEST_F(HumanoidControllerTest, ParametersSetByTheGameReachTheirStates) {
    struct Case {
        const char* name;
        std::function<void(Animator&)> set;
        const char* state;
        int layer;
    };
    const Case cases[] = {
        {"jump",
         [](Animator& a) {
             a.SetBool(P::Jump, true);
             a.SetBool(P::Grounded, false);
         },
         "Jump", 0},
        {"free fall",
         [](Animator& a) {
             a.SetBool(P::FreeFall, true);
             a.SetBool(P::Grounded, false);
         },
         "Fall", 0},
        {"punch", [](Animator& a) { a.SetBool(P::Fighting, true); }, "Punch1", 0},
        {"left first",
         [](Animator& a) {
             a.SetBool(P::Fighting, true);
             a.SetFloat(P::FightID, 1.0f);
         },
         "Punch2", 0},
        {"kick", [](Animator& a) { a.SetTrigger(P::Kick); }, "Kick", 0},
        {"hurt", [](Animator& a) { a.SetBool(P::Hurt, true); }, "Hurt", 0},
        {"dead", [](Animator& a) { a.SetTrigger(P::Dead); }, "Dead", 0},
        {"car", [](Animator& a) { a.SetBool(P::InCar, true); }, "SitInCar", 0},
        {"bike", [](Animator& a) { a.SetBool(P::OnBike, true); }, "RideBike", 0},
        {"hostage", [](Animator& a) { a.SetBool(P::Hostaged, true); }, "Hostage", 0},
        {"tied", [](Animator& a) { a.SetBool(P::Tied, true); }, "Hostage", 0},
        {"card", [](Animator& a) { a.SetBool(P::Selected, true); }, "Wave", 0},
        {"pistol",
         [](Animator& a) {
             a.SetFloat(P::GunID, kPistolGunAnimId);
             a.SetFloat(P::AimID, 0.2f);
         },
         "ShootPistol", 1},
        {"rifle",
         [](Animator& a) {
             a.SetFloat(P::GunID, kRifleGunAnimId);
             a.SetFloat(P::AimID, 0.2f);
         },
         "ShootRifle", 1},
        {"ai fire", [](Animator& a) { a.SetBool(P::Shoot, true); }, "ShootRifle", 1},
        {"aim only",
         [](Animator& a) {
             a.SetBool(P::Aim, true);
             a.SetFloat(P::GunID, kRifleGunAnimId);
         },
         "AimRifle", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->SetController(SharedHumanoidController());
        c.set(*animator);
        world.Advance(0.15f);
        EXPECT_TRUE(Reached(c.state, c.layer));
    }
}

TEST_F(HumanoidControllerTest, DeathAndReviveRoundTrip) {
    // Two handlers fire "Dead" in the same frame of a fatal hit; the character dies once.
    animator->SetTrigger(P::Dead);
    animator->SetTrigger(P::Dead);
    world.Advance(1.5f);
    EXPECT_TRUE(In("Dead"));
    animator->SetTrigger(P::Revive);
    world.Advance(0.2f);
    EXPECT_TRUE(In("Revive"));
    world.Advance(1.5f);
    EXPECT_TRUE(In("Locomotion"));
    EXPECT_FALSE(animator->GetTrigger(P::Dead));
}

TEST_F(HumanoidControllerTest, AGunmanWhoDiesDropsHisStance) {
    animator->SetBool(P::Shoot, true);
    world.Advance(0.3f);
    ASSERT_TRUE(In("ShootRifle", 1));
    Transform& arm = *rig->bone(HumanBone::LeftUpperArm);
    EXPECT_GT(arm.TransformDirection(Vector3::down()).z, 0.6f);  // held out toward the fore-grip
    animator->SetTrigger(P::Dead);
    world.Advance(1.5f);
    HumanPose lying;
    SharedHumanoidController()
        ->layers()[0]
        .states[static_cast<std::size_t>(SharedHumanoidController()->FindState(0, Animator::StringToHash("Dead")))]
        .clip->Sample(1.0f, lying);
    EXPECT_LT(Quaternion::Angle(arm.localRotation(), lying[HumanBone::LeftUpperArm]), 0.5f);
}

TEST_F(HumanoidControllerTest, FightingWindowChainsBlowsAndEndsInTheGait) {
    animator->SetBool(P::Fighting, true);
    world.Advance(0.2f);
    EXPECT_TRUE(In("Punch1"));
    world.Advance(0.4f);
    EXPECT_TRUE(In("Punch2"));
    animator->SetBool(P::Fighting, false);
    world.Advance(0.8f);
    EXPECT_TRUE(In("Locomotion"));
}

TEST_F(HumanoidControllerTest, JumpLandsWhenGroundedAgain) {
    animator->SetBool(P::Jump, true);
    animator->SetBool(P::Grounded, false);
    world.Advance(0.6f);
    EXPECT_TRUE(Reached("Fall"));
    animator->SetBool(P::Jump, false);
    animator->SetBool(P::Grounded, true);
    world.Advance(0.15f);
    EXPECT_TRUE(In("Land"));
    world.Advance(0.6f);
    EXPECT_TRUE(In("Locomotion"));
}

TEST_F(HumanoidControllerTest, WalkingMovesTheLegsAndSittingLowersTheHips) {
    Transform& leg = *rig->bone(HumanBone::LeftUpperLeg);
    animator->SetFloat(P::Speed, HumanoidClips::kWalkSpeed);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        float z = leg.TransformDirection(Vector3::down()).z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_GT(highest - lowest, 0.5f);  // the foot swings through a good arc in a cycle

    animator->SetBool(P::InCar, true);
    world.Advance(1.0f);
    EXPECT_LT(rig->bone(HumanBone::Hips)->localPosition().y, 0.6f);
}

TEST_F(HumanoidControllerTest, PunchClipsCarryTheirSoundEvents) {
    HumanoidClips clips = HumanoidClips::Build();
    auto names = [](const AnimationClip& c) {
        std::string all;
        for (const AnimationEvent& e : c.events()) all += e.name;
        return all;
    };
    EXPECT_EQ(names(*clips.punch1), "FirstPunch");
    EXPECT_EQ(names(*clips.punch2), "SecondPunch");
    EXPECT_EQ(names(*clips.kick), "FirstKick");
}

TEST_F(HumanoidControllerTest, EveryClipSamplesUnitRotations) {
    HumanoidClips c = HumanoidClips::Build();
    for (const auto& clip : {c.idle,   c.walk,   c.run,    c.sprint,    c.jump,        c.fall,        c.land,
                             c.punch1, c.punch2, c.kick,   c.aimPistol, c.shootPistol, c.aimRifle,    c.shootRifle,
                             c.hurt,   c.dead,   c.revive, c.sitInCar,  c.rideBike,    c.hostageTied, c.wave}) {
        SCOPED_TRACE(clip->name());
        for (float t : {0.0f, 0.25f, 0.5f, 0.99f, 1.0f}) {
            HumanPose pose;
            clip->Sample(t, pose);
            for (const Quaternion& q : pose.rotations) {
                ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
            }
            ASSERT_TRUE(std::isfinite(pose.hipsOffset.y));
        }
    }
}

}  // namespace
}  // namespace rp
