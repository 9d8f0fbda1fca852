#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimationView.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A stand-in for the renderer's view: the eye at the origin, and the characters it is told of
// out of sight.
class FakeView : public AnimationView {
public:
    bool Eye(Vector3& position) override {
        position = {};
        return present;
    }
    bool Seen(const Animator& a) override { return !unseen.count(&a); }
    bool present = true;
    std::map<const Animator*, bool> unseen;
};

class StepCounter : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view) override { ++steps; }
    int steps = 0;
};

class AnimationLod : public ::testing::Test {
protected:
    AnimationLod() {
        system = &world.engine().AddService<AnimationSystem>();
        system->SetView(view);
        world.Build("street", [](Scene&) {});
        // A 0.3 s walk cycle with a footstep a third of the way in; the head turns with the cycle,
        // so a pose tells when it was sampled.
        auto walk = std::make_shared<AnimationClip>("walk", 0.3f, true, [](float phase, HumanPose& o) {
            o[HumanBone::Head] = Quaternion::Euler(0, 360.0f * phase, 0);
        });
        walk->AddEvent("Step", 1.0f / 3.0f);
        graph = std::make_shared<AnimatorController>("walker");
        graph->AddState(0, "Walk", walk);
    }

    Animator& Walker(const Vector3& at, bool seen = true) {
        SceneObject& o = SceneObject::Create("walker");
        o.transform().SetPosition(at);
        BuildHumanoidRig(o);
        Animator& a = o.AddComponent<Animator>();
        a.SetController(graph);
        o.AddComponent<StepCounter>();
        if (!seen) view->unseen[&a] = true;
        return a;
    }
    static Quaternion Head(const Animator& a) {
        return a.GetComponent<HumanoidRig>()->bone(HumanBone::Head)->localRotation();
    }
    static int Steps(const Animator& a) { return a.GetComponent<StepCounter>()->steps; }
    static float Time(const Animator& a) { return a.GetCurrentStateInfo().normalizedTime; }

    test::TestWorld world{0.02f};
    AnimationSystem* system = nullptr;
    std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
    std::shared_ptr<AnimatorController> graph;
};

// How often the pose is sampled, by distance and sight, over 40 frames.
TEST_F(AnimationLod, FarAndUnseenCharactersArePosedLessOften) {
    const AnimationLodSettings lod = system->lod();
    struct Case {
        const char* name;
        float distance;
        bool seen;
        int posedFrames;
    };
    const Case cases[] = {
        {"near", lod.nearDistance * 0.5f, true, 40},
        {"between", (lod.nearDistance + lod.farDistance) * 0.5f, true, 20},
        {"far", lod.farDistance * 2.0f, true, 40 / lod.farInterval},
        {"unseen", lod.nearDistance * 0.5f, false, 0},
        {"unseen within a blow's reach", lod.fightDistance * 0.5f, false, 40},
    };
    std::vector<Animator*> walkers;
    for (const Case& c : cases) walkers.push_back(&Walker({c.distance, 0, 0}, c.seen));
    world.Step();
    std::vector<int> posed(walkers.size(), 0);
    for (int f = 0; f < 40; ++f) {
        std::vector<Quaternion> before;
        for (Animator* a : walkers) before.push_back(Head(*a));
        world.Step();
        for (std::size_t i = 0; i < walkers.size(); ++i) posed[i] += Head(*walkers[i]) == before[i] ? 0 : 1;
    }
    for (std::size_t i = 0; i < walkers.size(); ++i) EXPECT_EQ(posed[i], cases[i].posedFrames) << cases[i].name;
}

// Footsteps of a character animated less often still come once per cycle, and its clip keeps
// time with one animated every frame.
TEST_F(AnimationLod, EventsAndClipTimeKeepStepWhereverTheCharacterIs) {
    Animator& near = Walker({1, 0, 0});
    Animator& far = Walker({system->lod().farDistance * 2.0f, 0, 0});
    Animator& unseen = Walker({10, 0, 0}, false);
    world.Advance(3.0f);
    EXPECT_EQ(Steps(near), 10);
    for (Animator* a : {&far, &unseen}) EXPECT_NEAR(Steps(*a), Steps(near), 1);
    // Everyone's turn comes at once when the view goes: nothing owed is lost.
    view->present = false;
    world.Step();
    for (Animator* a : {&far, &unseen}) {
        EXPECT_EQ(Steps(*a), Steps(near));
        EXPECT_NEAR(Time(*a), Time(near), 1e-4f);
    }
}

// Out of sight the pose is held; the first frame it is seen again it is sampled, in step.
TEST_F(AnimationLod, AHeldPoseIsSampledAgainTheFrameItIsSeen) {
    Animator& watched = Walker({1, 0, 0});
    Animator& hidden = Walker({10, 0, 0}, false);
    world.Step(2);
    const Quaternion held = Head(hidden);
    world.Step(7);
    EXPECT_EQ(Head(hidden), held) << "not sampled while out of sight";
    // Its clip played on, at most one turn (4 frames of 0.02 s in a 0.3 s cycle) behind.
    EXPECT_GT(Time(hidden), Time(watched) - 0.27f);
    view->unseen.clear();
    world.Step();
    EXPECT_EQ(Head(hidden), Head(watched));
}

}  // namespace
}  // namespace rp
