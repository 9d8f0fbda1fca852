/*
 * Checks that a camera's frustum alone, with nothing rendered, decides which animated characters
 * get new poses. The fixture adds the animation system and the frustum view to the engine, and
 * gives its walkers a shared controller whose clip keeps the head turning. A frame that leaves the
 * head's rotation unchanged therefore means the pose was held, and the tests count such changes
 * over a run of frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/render/Camera.h"
#include "platform/render/FrustumAnimationView.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A run that draws nothing: the camera's frustum decides who is in sight. Walkers 12 m ahead of
// and behind the camera, past the fighting distance and inside the near one, so sight alone sets
// how often each is posed.
class FrustumAnimationViewTest : public ::testing::Test {
protected:
    FrustumAnimationViewTest() {
        system = &world.engine().AddService<AnimationSystem>();
        world.engine().AddService<FrustumAnimationView>(world.engine());
        world.Build("street", [](Scene&) {});
        // The clip lasts 0.3 s, so a 0.02 s step turns the head by 360 * 0.02 / 0.3 = 24 degrees,
        // and two posed frames in a row always differ.
        auto walk = std::make_shared<AnimationClip>("walk", 0.3f, true, [](float phase, HumanPose& o) {
            o[HumanBone::Head] = Quaternion::Euler(0, 360.0f * phase, 0);
        });
        graph = std::make_shared<AnimatorController>("walker");
        graph->AddState(0, "Walk", walk);
    }
    Animator& Walker(const Vector3& at) {
        SceneObject& o = SceneObject::Create("walker");
        o.transform().SetPosition(at);
        BuildHumanoidRig(o);
        Animator& a = o.AddComponent<Animator>();
        a.SetController(graph);
        return a;
    }
    static Quaternion Head(const Animator& a) {
        return a.GetComponent<HumanoidRig>()->bone(HumanBone::Head)->localRotation();
    }
    // Frames out of `frames` on which the head was posed anew.
    int PosedFrames(const Animator& a, int frames) {
        // Counting steps the whole world, so two calls in a row watch consecutive stretches of
        // frames, not the same ones.
        int posed = 0;
        for (int i = 0; i < frames; ++i) {
            const Quaternion before = Head(a);
            world.Step();
            posed += Head(a) == before ? 0 : 1;
        }
        return posed;
    }

    // Declared first, so it is built before the constructor body uses it and destroyed after the
    // other members.
    test::TestWorld world{0.02f};
    AnimationSystem* system = nullptr;
    std::shared_ptr<AnimatorController> graph;
};

TEST_F(FrustumAnimationViewTest, WhatTheCameraLooksAtIsPosedAndWhatIsBehindItHeld) {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 1.7f, 0});
    cam.AddComponent<Camera>();
    Animator& ahead = Walker({0, 0, 12});
    Animator& behind = Walker({0, 0, -12});
    ASSERT_TRUE(system->hasView());
    world.Step();
    EXPECT_EQ(PosedFrames(ahead, 20), 20);
    EXPECT_EQ(PosedFrames(behind, 20), 0) << "out of sight its pose is held";
    // A value above 1 means the looping clip has passed its end at least once, so time moved on
    // although the head did not.
    EXPECT_GT(behind.GetCurrentStateInfo().normalizedTime, 1.0f) << "while its clip plays on";
    cam.transform().SetEulerAngles({0, 180, 0});
    // This step lets the camera's turn take effect before the counting starts.
    world.Step();
    EXPECT_EQ(PosedFrames(behind, 20), 20) << "turned to, it is posed again";
}

// With no camera there is no frustum to judge by, and the fallback is to pose everyone rather than
// hold everyone.
TEST_F(FrustumAnimationViewTest, WithoutAMainCameraEveryoneIsPosedEveryFrame) {
    Animator& a = Walker({0, 0, -12});
    world.Step();
    EXPECT_EQ(PosedFrames(a, 20), 20);
}

}  // namespace
}  // namespace rp
