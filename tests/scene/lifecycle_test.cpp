/*
 * Checks the order and timing of component hooks. HookRecorder writes its hooks as name, dot and
 * hook into a journal, which the tests compare whole, clear between phases or filter with Only.
 * Awake and OnEnable come first, Start waits for a frame in which the component is enabled and
 * precedes its updates, and Destroy takes effect when the frame ends. Small components declared
 * inside the tests act or look around from within their own hooks.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Objects.h"
#include "tests/support/HookRecorder.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::HookRecorder;
using test::TestWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the journal's order. The dot is part of the match because without it a search for Update
// would also find FixedUpdate and LateUpdate.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& e : journal) {
        if (e.ends_with("." + hook)) out.push_back(e);
    }
    return out;
}

// The journal outlives the world in every test: the world's teardown still reports hooks.
TEST(Lifecycle, HooksRunInOrderAcrossTheFirstFrames) {
    std::vector<std::string> j;
    // Locals are destroyed in reverse order, so the journal has to be declared before the world
    // that still writes into it.
    TestWorld world(0.02f);
    world.Build("Test", [&](Scene&) { SceneObject::Create("a").AddComponent<HookRecorder>(j, "a"); });
    EXPECT_THAT(j, ElementsAre("a.Awake", "a.OnEnable"));
    j.clear();
    world.Step();
    EXPECT_THAT(j, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST(Lifecycle, SiblingsAreAllBuiltBeforeAnyAwakeInAScene) {
    std::vector<std::string> j;
    TestWorld world;
    struct Seeker : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = GetComponent<HookRecorder>() != nullptr; }
    };
    Seeker* seeker = nullptr;
    world.Build("Test", [&](Scene&) {
        SceneObject& o = SceneObject::Create("o");
        // The seeker is added before its sibling on purpose: if Awake ran as soon as it was added,
        // it would find no HookRecorder.
        seeker = &o.AddComponent<Seeker>();
        o.AddComponent<HookRecorder>(j, "r");
    });
    EXPECT_TRUE(seeker->sawSibling);
}

TEST(Lifecycle, ObjectCreatedInactiveAwakesOnFirstActivationOnly) {
    std::vector<std::string> j;
    TestWorld world;
    SceneObject& o = SceneObject::Create("o");
    // The object is inactive before the component arrives, so the component has not yet been on an
    // active object and even Awake has to wait.
    o.SetActive(false);
    o.AddComponent<HookRecorder>(j, "o");
    world.Step(3);
    EXPECT_THAT(j, IsEmpty());

    o.SetActive(true);
    EXPECT_THAT(j, ElementsAre("o.Awake", "o.OnEnable"));
    // A second round off and on repeats OnEnable but not Awake, hence two of the one and one of
    // the other.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_THAT(Only(j, "Awake"), ElementsAre("o.Awake"));
    EXPECT_THAT(Only(j, "OnEnable").size(), 2u);
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenFirstAndStopsTheirUpdates) {
    std::vector<std::string> j;
    TestWorld world;
    SceneObject& parent = SceneObject::Create("p");
    parent.AddComponent<HookRecorder>(j, "p");
    SceneObject::Create("c", &parent.transform()).AddComponent<HookRecorder>(j, "c");
    world.Step();
    j.clear();

    // Only the parent is switched off. The child goes quiet because it hangs below the parent, and
    // it is told first.
    parent.SetActive(false);
    EXPECT_THAT(j, ElementsAre("c.OnDisable", "p.OnDisable"));
    j.clear();
    world.Step();
    EXPECT_THAT(j, IsEmpty());

    parent.SetActive(true);
    // Coming back runs the other way round, parent first, so a child's OnEnable finds its parent
    // already enabled. Awake is not repeated.
    EXPECT_THAT(j, ElementsAre("p.OnEnable", "c.OnEnable"));
}

TEST(Lifecycle, StartWaitsForAComponentDisabledBeforeItsFirstFrame) {
    std::vector<std::string> j;
    TestWorld world;
    auto& r = SceneObject::Create("o").AddComponent<HookRecorder>(j, "o");
    // Switched off before the first step, so Start stays owed. It runs in the first frame that
    // finds the component enabled, and not again in the frame after.
    r.SetEnabled(false);
    world.Step(2);
    EXPECT_THAT(Only(j, "Start"), IsEmpty());
    r.SetEnabled(true);
    world.Step();
    EXPECT_THAT(Only(j, "Start"), ElementsAre("o.Start"));
    world.Step();
    EXPECT_THAT(Only(j, "Start"), ElementsAre("o.Start"));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroys) {
    std::vector<std::string> j;
    TestWorld world;
    struct Killer : Component {
        SceneObject* victim = nullptr;
        bool victimAliveAfterDestroy = false;
        void Update() override {
            if (!victim) return;
            Destroy(*victim);
            // Read in the same Update, right after Destroy, to show that the object lives on until
            // the frame is over.
            victimAliveAfterDestroy = victim->IsAlive();
            // Forgetting the victim keeps later updates from touching an object that is gone.
            victim = nullptr;
        }
    };
    SceneObject& victim = SceneObject::Create("v");
    victim.AddComponent<HookRecorder>(j, "v");
    SceneObject::Create("child", &victim.transform()).AddComponent<HookRecorder>(j, "child");
    auto& killer = SceneObject::Create("k").AddComponent<Killer>();
    killer.victim = &victim;
    Ref<SceneObject> ref(victim);
    world.Step();
    // Keeps just the last four entries, those of the destruction; the hooks from creation and from
    // the frame itself come before them.
    j.erase(j.begin(), j.begin() + static_cast<long>(j.size() - 4));
    EXPECT_TRUE(killer.victimAliveAfterDestroy);
    // The whole subtree is disabled before any of it is destroyed, and in both rounds the child
    // comes before its parent.
    EXPECT_THAT(j, ElementsAre("child.OnDisable", "v.OnDisable", "child.OnDestroy", "v.OnDestroy"));
    // A Ref turns false once its object is gone, so it can still be asked after the plain
    // reference is no longer usable.
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyWithDelayFollowsScaledTime) {
    std::vector<std::string> j;
    TestWorld world(0.1f);
    SceneObject& o = SceneObject::Create("o");
    Ref<SceneObject> ref(o);
    // The delay counts scaled time: 0.5 seconds pass, then 2 seconds at scale 0 add nothing, and
    // the last 0.6 make 1.1, which is past the 1.0 asked for.
    Destroy(o, 1.0f);
    world.Advance(0.5f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    world.Advance(2.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    world.Advance(0.6f);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    std::vector<std::string> j;
    TestWorld world;
    SceneObject& o = SceneObject::Create("o");
    auto& r = o.AddComponent<HookRecorder>(j, "r");
    Ref<Component> ref(r);
    world.Step();
    Destroy(r);
    // The component is removed when the frame ends, so this step has to come before the checks.
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o.IsAlive());
    EXPECT_EQ(o.GetComponent<HookRecorder>(), nullptr);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> j;
    TestWorld world;
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void Update() override {
            // Spawns a single object, so the second step adds nothing but that object's own hooks
            // to the journal.
            if (done) return;
            done = true;
            SceneObject::Create("late").AddComponent<HookRecorder>(*journal, "late");
        }
    };
    SceneObject::Create("s").AddComponent<Spawner>().journal = &j;
    world.Step();
    // Awake and OnEnable come in the frame of the spawn, but neither Start nor any update does,
    // even though the frame still had its LateUpdate to run.
    EXPECT_THAT(j, ElementsAre("late.Awake", "late.OnEnable"));
    world.Step();
    // Entries 0 and 1 are from the first frame, so index 2 is the first hook the late object gets
    // in the second, ahead of its updates.
    EXPECT_EQ(j[2], "late.Start");
}

}  // namespace
}  // namespace rp
