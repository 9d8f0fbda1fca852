/*
 * Tests the animator by running small state graphs in a simulated world and reading back the
 * current state, the clip time and the bones. A test builds a graph, adds its own transitions,
 * hands it to an animator and then sets parameters, which take effect when the world steps. Clips
 * with fixed head yaws make the pose itself show which clip, or which mix of two, was applied.
 * Besides transitions and fades, the tests cover clip events, root motion, layers, wrong parameter
 * use, and animators that are switched off, also in the middle of an animation pass.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using M = ConditionMode;
using T = AnimatorParameterType;

// Each test clip turns the head by a known yaw, so a pose tells which clip produced it.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop, float headYaw) {
    // The phase is ignored: the yaw is the same throughout the clip, so a change of the head comes
    // from a change of state or blend, not from time passing.
    return std::make_shared<AnimationClip>(
        name, length, loop, [headYaw](float, HumanPose& o) { o[HumanBone::Head] = Quaternion::Euler(0, headYaw, 0); });
}

// Adds the animation system before the scene is built and hands out graphs and animators. The
// animators advance only when the world steps or advances.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        world.engine().AddService<AnimationSystem>();
        world.Build("anim", [](Scene&) {});
    }

    /// A graph with states A, B (looping) and C (one-shot), and the parameters the tests drive.
    std::shared_ptr<AnimatorController> Graph() {
        auto g = std::make_shared<AnimatorController>("test");
        g->AddParameter("Go", T::Trigger);
        g->AddParameter("Run", T::Bool);
        g->AddParameter("Speed", T::Float);
        g->AddParameter("Count", T::Int);
        g->AddParameter("Die", T::Trigger);
        // A comes first and is the state a new animator starts in; the tests rely on that. No
        // transitions are added here, so without a Play or CrossFade the graph stays in A until a
        // test adds its own.
        g->AddState(0, "A", Clip("a", 1.0f, true, 0.0f));
        g->AddState(0, "B", Clip("b", 1.0f, true, 90.0f));
        g->AddState(0, "C", Clip("c", 0.5f, false, 0.0f));
        return g;
    }

    // Creates a character around the graph. Most tests read only the state and need no rig; those
    // that look at bones ask for one, and it is then built before the animator is added.
    Animator& Make(std::shared_ptr<const AnimatorController> graph, bool withRig = false) {
        SceneObject& o = SceneObject::Create("character");
        if (withRig) BuildHumanoidRig(o);
        Animator& a = o.AddComponent<Animator>();
        a.SetController(std::move(graph));
        return a;
    }

    // Frames last 0.02 s, so 50 steps make one second, and times read from a clip may be off by
    // about a frame.
    test::TestWorld world{0.02f};
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionAndIsConsumedOnce) {
    auto g = Graph();
    // The fields are the conditions, whether an exit time applies, that exit time, and the fade
    // time in seconds. With the flag false the 1 has no effect, and a fade of 0 switches at once.
    g->AddTransition(0, "A", "B", {{{"Go", M::Trigger}}, false, 1, 0});
    g->AddTransition(0, "B", "A", {{{"Go", M::Trigger}}, false, 1, 0});
    Animator& a = Make(g);
    a.SetTrigger("Go");
    world.Step(5);
    // Consumed by A -> B, so B -> A, which tests the same trigger, never fires.
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
    EXPECT_FALSE(a.GetTrigger("Go"));
    // The hash of the name must reach the same parameter as the name itself.
    a.SetTrigger(Animator::StringToHash("Go"));
    world.Step();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    auto g = Graph();
    // The clip lasts 1 s, so an exit time of 0.5 keeps the trigger pending for half a second.
    g->AddTransition(0, "A", "B", {{{"Go", M::Trigger}}, true, 0.5f, 0});
    Animator& a = Make(g);
    a.SetTrigger("Go");
    world.Step();  // waits for its exit time
    a.ResetTrigger("Go");
    // This runs past the exit point, where a trigger still set would have led to B.
    world.Advance(1.0f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
}

TEST_F(AnimatorTest, BoolTransitionFollowsTheValue) {
    auto g = Graph();
    g->AddTransition(0, "A", "B", {{{"Run", M::If}}, false, 1, 0});
    g->AddTransition(0, "B", "A", {{{"Run", M::IfNot}}, false, 1, 0});
    Animator& a = Make(g);
    world.Step(3);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
    a.SetBool("Run", true);
    world.Step();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
    EXPECT_TRUE(a.GetBool("Run"));  // a bool is not consumed
    a.SetBool("Run", false);
    world.Step();
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
}

// One comparison: the parameter is set to the value, tested against the threshold, and the
// transition to B either fires or does not.
struct CompareCase {
    const char* parameter;
    M mode;
    float threshold;
    float value;
    bool fires;
};

// The rows include values equal to the threshold, since Greater and Less are strict: 1.0 is
// neither greater nor less than 1.0.
TEST_F(AnimatorTest, NumericConditions) {
    const CompareCase cases[] = {
        {"Speed", M::Greater, 1.0f, 1.5f, true},  {"Speed", M::Greater, 1.0f, 1.0f, false},
        {"Speed", M::Less, 1.0f, 0.5f, true},     {"Speed", M::Less, 1.0f, 1.0f, false},
        {"Speed", M::Equals, 2.0f, 2.0f, true},   {"Speed", M::NotEqual, 2.0f, 2.0f, false},
        {"Count", M::Equals, 3.0f, 3.0f, true},   {"Count", M::Equals, 3.0f, 4.0f, false},
        {"Count", M::NotEqual, 3.0f, 4.0f, true}, {"Count", M::Greater, 3.0f, 4.0f, true},
        {"Count", M::Less, 3.0f, 3.0f, false},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parameter << " mode " << static_cast<int>(c.mode) << " value " << c.value);
        auto g = Graph();
        g->AddTransition(0, "A", "B", {{{c.parameter, c.mode, c.threshold}}, false, 1, 0});
        Animator& a = Make(g);
        // An integer parameter needs its own setter, because a setter of another kind changes
        // nothing. Its threshold is still given as a float.
        if (std::string(c.parameter) == "Count") {
            a.SetInteger(c.parameter, static_cast<int>(c.value));
        } else {
            a.SetFloat(c.parameter, c.value);
        }
        world.Step();
        EXPECT_EQ(a.GetCurrentStateInfo().IsName("B"), c.fires);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    auto g = Graph();
    g->AddState(0, "Dead", Clip("dead", 1.0f, false, 0.0f));
    g->AddAnyStateTransition(0, "Dead", {{{"Die", M::Trigger}}, false, 1, 0});
    g->AddTransition(0, "A", "B", {{{"Run", M::If}}, false, 1, 0});
    for (const char* from : {"A", "B"}) {
        SCOPED_TRACE(from);
        Animator& a = Make(g);
        // For B, the bool takes the graph from A to B in the next step; for A it stays false and
        // the graph stays put.
        a.SetBool("Run", std::string(from) == "B");
        world.Step();
        ASSERT_TRUE(a.GetCurrentStateInfo().IsName(from));
        a.SetTrigger("Die");
        world.Step();
        EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Dead"));
        // Half a second into Dead the trigger is set again. A restart would put the clip time back
        // near 0, while playing on takes it just past 0.5.
        world.Advance(0.5f);
        a.SetTrigger("Die");
        world.Step();
        EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Dead"));
        EXPECT_GT(a.GetCurrentStateInfo().normalizedTime, 0.5f);
    }
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilThatPointOfTheClip) {
    auto g = Graph();
    // C lasts 0.5 s, so an exit time of 0.8 falls at 0.4 s. The transition has no conditions and
    // depends on time alone.
    g->AddTransition(0, "C", "B", {{}, true, 0.8f, 0});
    Animator& a = Make(g);
    a.Play("C");
    world.Advance(0.3f);  // normalized 0.6
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("C"));
    // Now at 0.46 s, or 0.92 of the clip: past the exit point but before the clip's end.
    world.Advance(0.16f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
}

TEST_F(AnimatorTest, LoopingStateLeavesAtItsExitTimeOnlyWhenConditionsHoldThen) {
    auto g = Graph();
    g->AddTransition(0, "A", "B", {{{"Run", M::If}}, true, 0.5f, 0});
    Animator& a = Make(g);
    // The first exit point, at 0.5, goes by while the bool is still false.
    world.Advance(0.7f);
    a.SetBool("Run", true);
    // The total is 1.2 loops. A bool set after the exit point does not fire late; it waits for the
    // same point of the next loop.
    world.Advance(0.5f);  // past 1.0 but not yet 1.5
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
    // The total is 1.6 loops, past the exit point at 1.5.
    world.Advance(0.4f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
}

// Records the names of the events it receives in order, so a test can check both which events came
// and how often.
class EventCounter : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view name) override { names.emplace_back(name); }
    std::vector<std::string> names;
};

TEST_F(AnimatorTest, ClipEventFiresOncePerLoopOnTheAnimatorsObject) {
    auto g = std::make_shared<AnimatorController>("events");
    auto loop = Clip("loop", 0.5f, true, 0.0f);
    // Event times are fractions of the clip: 0.25 of 0.5 s is 0.125 s into each loop.
    loop->AddEvent("Step", 0.25f);
    auto once = Clip("once", 0.5f, false, 0.0f);
    once->AddEvent("Hit", 0.5f);
    g->AddState(0, "Loop", loop);
    g->AddState(0, "Once", once);
    Animator& a = Make(g);
    auto& counter = a.gameObject().AddComponent<EventCounter>();
    // Four loops of 0.5 s give four events, none doubled or lost at the wrap.
    world.Advance(2.0f);  // four loops
    EXPECT_EQ(counter.names, std::vector<std::string>(4, "Step"));

    counter.names.clear();
    a.Play("Once");
    world.Advance(2.0f);  // the one-shot holds its end long after the event
    EXPECT_EQ(counter.names, std::vector<std::string>{"Hit"});
}

TEST_F(AnimatorTest, CrossFadeBlendsAndEndsInTheTargetAfterItsTime) {
    Animator& a = Make(Graph(), true);
    Transform& head = *a.GetComponent<HumanoidRig>()->bone(HumanBone::Head);
    world.Step();
    a.CrossFade("B", 0.3f);
    // Nearly half of the 0.3 s fade has passed, so the head should be around 42 of 90 degrees. The
    // wide bounds below leave room for the shape of the blend.
    world.Advance(0.14f);
    EXPECT_TRUE(a.IsInTransition());
    // During a fade the state being left is still the current one; the target is reported as the
    // next state.
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
    EXPECT_TRUE(a.GetNextStateInfo().IsName("B"));
    float halfway = head.localEulerAngles().y;
    EXPECT_GT(halfway, 20.0f);
    EXPECT_LT(halfway, 70.0f);
    world.Advance(0.2f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
    EXPECT_NEAR(head.localEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(AnimatorTest, ACrossFadeCutShortContinuesFromThePoseOnScreen) {
    auto g = Graph();
    g->AddState(0, "Back", Clip("back", 1.0f, true, -90.0f));
    Animator& a = Make(g, true);
    Transform& head = *a.GetComponent<HumanoidRig>()->bone(HumanBone::Head);
    // Euler angles may come back as 270 for -90; the signed difference from 0 lets both sides of
    // zero be compared.
    auto yaw = [&head] { return Mathf::DeltaAngle(0.0f, head.localEulerAngles().y); };
    world.Step();
    a.CrossFade("B", 0.5f);
    // Six tenths of the fade are done, which puts the head at about 54 degrees if it blends
    // evenly.
    world.Advance(0.3f);
    float atCut = yaw();
    ASSERT_GT(atCut, 40.0f);
    a.CrossFade("Back", 0.5f);
    world.Step();
    // One step is 4% of the new fade. From 54 towards -90 that is about 6 degrees, within the
    // tolerance, while a jump back to the pure pose of A or B would exceed it.
    EXPECT_NEAR(yaw(), atCut, 10.0f);  // a 0.02 s step into a 0.5 s fade moves it only a little
    world.Advance(0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("Back"));
    EXPECT_NEAR(yaw(), -90.0f, 0.01f);
}

TEST_F(AnimatorTest, TransitionWithABlendTimeFadesOverIt) {
    auto g = Graph();
    // The last field, 0.25, makes this transition a fade, so it is still under way after one step
    // and over after another 0.26 s.
    g->AddTransition(0, "A", "B", {{{"Run", M::If}}, false, 1, 0.25f});
    Animator& a = Make(g);
    a.SetBool("Run", true);
    world.Step();
    EXPECT_TRUE(a.IsInTransition());
    world.Advance(0.26f);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("B"));
}

TEST_F(AnimatorTest, PosesARigBuiltAfterTheAnimatorWasAdded) {
    SceneObject& o = SceneObject::Create("late rig");
    Animator& a = o.AddComponent<Animator>();
    a.SetController(Graph());
    a.Play("B");
    // The rig comes after the animator and even after Play, so the animator has to find it later,
    // by the time of the next step.
    HumanoidRig& rig = BuildHumanoidRig(o);
    world.Step();
    EXPECT_TRUE(a.hasRig());
    EXPECT_NEAR(rig.bone(HumanBone::Head)->localEulerAngles().y, 90.0f, 0.01f);
}

// A pose is written with one announcement per moved limb rather than one per bone. Whether the
// hips move or only a forearm does, every bone's world pose and what hangs from it must follow,
// on frames read and frames nobody looked at.
TEST_F(AnimatorTest, WrittenPosesReachEveryBoneAndWhatHangsFromIt) {
    auto g = std::make_shared<AnimatorController>("limbs");
    // The forearm turns all the time; the hips sink only in the clip's second half.
    g->AddState(0, "Swing", std::make_shared<AnimationClip>("swing", 1.0f, true, [](float t, HumanPose& o) {
                    o[HumanBone::RightLowerArm] = Quaternion::Euler(90.0f * t, 0, 0);
                    // At the end of the clip the hips are 0.15 m down; at the wrap they return to
                    // their rest height. In the first half only the forearm moves.
                    if (t > 0.5f) o.hipsOffset = {0, -0.3f * (t - 0.5f), 0};
                }));
    Animator& a = Make(g, true);
    HumanoidRig& rig = *a.GetComponent<HumanoidRig>();
    // Hung from the hand, the fist is not a bone itself, so it shows whether changes reach objects
    // below the rig.
    SceneObject& fist = SceneObject::Create("fist", rig.bone(HumanBone::RightHand));
    fist.transform().SetLocalPosition({0.0f, -0.06f, 0.0f});
    // Works out a world position from local values alone, multiplying in each parent up to the
    // root. It does not use the transform's own world position and so can expose one that is out
    // of date.
    auto composed = [](const Transform& t) {
        Matrix4x4 m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        for (const Transform* p = t.parent(); p; p = p->parent())
            m = Matrix4x4::TRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
        return m.MultiplyPoint3x4(Vector3::zero());
    };
    std::uint64_t fistStamp = fist.transform().changeStamp();
    for (int frame = 0; frame < 100; ++frame) {
        world.Step();
        // Every third frame nothing is read, so a change must not depend on someone having read
        // the previous pose. The 100 frames cover two full loops.
        if (frame % 3 == 0) continue;
        for (std::size_t b = 0; b < kHumanBoneCount; ++b) {
            const Transform& bone = *rig.bone(static_cast<HumanBone>(b));
            EXPECT_LT(Vector3::Distance(bone.position(), composed(bone)), 1e-4f)
                << BoneInfo(static_cast<HumanBone>(b)).name << " at frame " << frame;
        }
        EXPECT_LT(Vector3::Distance(fist.transform().position(), composed(fist.transform())), 1e-4f)
            << "frame " << frame;
        // The stamp must grow from one read to the next, as the forearm, and with it the fist,
        // never rests.
        const std::uint64_t stamp = fist.transform().changeStamp();
        EXPECT_GT(stamp, fistStamp) << "the turning forearm moves the fist, frame " << frame;
        fistStamp = stamp;
    }
}

TEST_F(AnimatorTest, WithoutARigTheGraphStillRuns) {
    Animator& a = Make(Graph());
    EXPECT_FALSE(a.hasRig());
    world.Advance(0.5f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName("A"));
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.5f, 0.03f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheGraph) {
    Animator& a = Make(Graph());
    world.Advance(0.2f);
    float before = a.GetCurrentStateInfo().normalizedTime;
    // At scale zero the world still advances, but the clip time must stay exactly where it was.
    Time::SetTimeScale(0.0f);
    world.Advance(0.5f);
    EXPECT_FLOAT_EQ(a.GetCurrentStateInfo().normalizedTime, before);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacingOnlyWhenSwitchedOn) {
    auto g = std::make_shared<AnimatorController>("root");
    auto walk = Clip("walk", 1.0f, true, 0.0f);
    // The velocity is in the character's own frame: 2 m/s forward, which becomes +X after the
    // quarter turn below.
    walk->SetRootVelocity({0, 0, 2});
    g->AddState(0, "Walk", walk);
    Animator& a = Make(g);
    a.transform().SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
    world.Advance(0.5f);
    EXPECT_NEAR(a.transform().position().x, 0.0f, 1e-5f);
    // The movement of one frame, 0.04 m, is reported even while it is not applied to the object.
    EXPECT_NEAR(a.deltaPosition().x, 2.0f * 0.02f, 1e-4f);
    a.applyRootMotion = true;
    // Half a second at 2 m/s moves the object 1 m, give or take a frame.
    world.Advance(0.5f);
    EXPECT_NEAR(a.transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(a.transform().position().z, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, OverrideLayerBlendsItsBonesByItsWeight) {
    auto g = Graph();
    BoneMask head;
    // Only the head is in the mask, so the layer leaves the other bones to the base layer.
    head.set(static_cast<std::size_t>(HumanBone::Head));
    int layer = g->AddLayer("Look", 0.5f, head);
    g->AddState(layer, "Turned", Clip("turned", 1.0f, true, 80.0f));
    Animator& a = Make(g, true);
    Transform& headBone = *a.GetComponent<HumanoidRig>()->bone(HumanBone::Head);
    world.Step();
    // Half weight between 0 degrees from the base state and 80 from the layer gives 40.
    EXPECT_NEAR(headBone.localEulerAngles().y, 40.0f, 0.5f);
    a.SetLayerWeight(a.GetLayerIndex("Look"), 0.0f);
    world.Step();
    // Compared as a signed difference, since a yaw just below zero could read as almost 360.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, headBone.localEulerAngles().y), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator& a = Make(Graph());
    a.SetFloat("Nope", 1.0f);
    // The second use of the same unknown name must not log again; the count below expects one
    // line.
    a.SetFloat("Nope", 2.0f);
    a.SetBool("Speed", true);  // a float
    // Reading an unknown parameter gives 0 and also adds no second warning.
    EXPECT_EQ(a.GetFloat("Nope"), 0.0f);
    EXPECT_EQ(a.GetFloat("Speed"), 0.0f);
    int warnings = 0;
    for (const std::string& line : world.log()) warnings += line.find("no such parameter") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(world.LogContains("'Speed' is of another kind"));
}

TEST_F(AnimatorTest, GraphMistakesAreLoggedAndLeftOut) {
    auto g = Graph();
    EXPECT_FALSE(g->AddTransition(0, "A", "Missing", {}));
    EXPECT_FALSE(g->AddTransition(0, "A", "B", {{{"Undeclared", M::If}}}));
    // Run is already declared as a bool, so declaring it as a float is refused with -1.
    EXPECT_EQ(g->AddParameter("Run", T::Float), -1);
    // A transition from any state that has no conditions is refused, even with an exit time.
    EXPECT_FALSE(g->AddAnyStateTransition(0, "B", {{}, true, 0.5f}));
    // The refused transitions must leave nothing behind in state A.
    EXPECT_TRUE(g->layers()[0].states[0].transitions.empty());
    EXPECT_TRUE(world.LogContains("unknown state 'Missing'"));
    EXPECT_TRUE(world.LogContains("unknown parameter 'Undeclared'"));
}

TEST_F(AnimatorTest, DisabledAnimatorStopsAndAResumedOneCarriesOn) {
    Animator& a = Make(Graph());
    world.Advance(0.2f);
    a.SetEnabled(false);
    // The half second spent disabled does not count: the time stays near 0.2 and reaches 0.4 after
    // the next 0.2 s.
    world.Advance(0.5f);
    float held = a.GetCurrentStateInfo().normalizedTime;
    EXPECT_NEAR(held, 0.2f, 0.03f);
    a.SetEnabled(true);
    world.Advance(0.2f);
    EXPECT_NEAR(a.GetCurrentStateInfo().normalizedTime, 0.4f, 0.03f);
}

// Deactivates its own object from inside the event call, while the system is still working through
// its animators.
class Disabler : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(std::string_view) override { gameObject().SetActive(false); }
};

TEST_F(AnimatorTest, AHandlerMayDeactivateItsObjectDuringTheAnimationPass) {
    auto g = std::make_shared<AnimatorController>("events");
    auto clip = Clip("loop", 0.1f, true, 0.0f);
    // The event falls at 0.05 s, well within the 0.2 s that the world advances.
    clip->AddEvent("Bye", 0.5f);
    g->AddState(0, "Loop", clip);
    Animator& first = Make(g);
    first.gameObject().AddComponent<Disabler>();
    Animator& second = Make(Graph());
    world.Advance(0.2f);
    EXPECT_FALSE(first.gameObject().activeSelf());
    // The deactivated animator has left the system, and only the second remains.
    EXPECT_EQ(world.engine().GetService<AnimationSystem>()->animatorCount(), 1u);
    // The second animator must not lose its turns when the first drops out during the pass.
    EXPECT_NEAR(second.GetCurrentStateInfo().normalizedTime, 0.2f, 0.03f);
}

}  // namespace
}  // namespace rp
