/*
 * Follows coroutines started on a component through their waits, over frames of 0.1 s. Each
 * routine adds a word to the runner's steps when a wait ends, so the list shows how far it has
 * got. The tests advance the world by amounts just short of or past a wait, and vary the time
 * scale, the object's active state and the way a routine is started or stopped.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/Objects.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

struct Runner : Component {
    std::vector<std::string> steps;

    // Three waits, each followed by an entry, so the number of steps tells which have ended.
    // Seconds takes scaled seconds, whereas RealDelay takes milliseconds.
    Routine Waits() {
        steps.push_back("begin");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await Seconds(1.0f);
        steps.push_back("scaled second");
        co_await RealDelay(500);
        steps.push_back("real half second");
    }
    Routine RealOnly() {
        co_await RealDelay(300);
        steps.push_back("real");
    }
    Routine ScaledOnly() {
        co_await Seconds(0.3f);
        steps.push_back("scaled");
    }
    // The suspended coroutine keeps a reference, not a copy, so the caller's flag has to live
    // until the routine ends.
    Routine UntilFlag(const bool& flag) {
        co_await Until([&flag] { return flag; });
        steps.push_back("flag");
    }
};

class Routines : public ::testing::Test {
protected:
    TestWorld world{0.1f};
    // Initialised after world, in declaration order, so the engine exists before the object is
    // created in it.
    Runner& runner = SceneObject::Create("r").AddComponent<Runner>();
};

TEST_F(Routines, RunToTheFirstWaitAtOnceThenResumeAsEachWaitEnds) {
    runner.StartRoutine(runner.Waits());
    EXPECT_THAT(runner.steps, ElementsAre("begin"));
    world.Step();
    EXPECT_THAT(runner.steps, ElementsAre("begin", "next frame"));
    // The scaled second began at 0.1 s. This runs 9 frames, leaving 0.9 s elapsed and the wait
    // unfinished; the single frame after it completes the second.
    world.Advance(0.85f);
    EXPECT_EQ(runner.steps.size(), 2u);
    world.Advance(0.1f);
    EXPECT_EQ(runner.steps.back(), "scaled second");
    world.Advance(0.5f);
    EXPECT_EQ(runner.steps.back(), "real half second");
}

TEST_F(Routines, RealDelaysIgnoreAPauseWhileScaledWaitsStandStill) {
    // At scale 0 the ten frames below add no game time, so the 0.3 s wait stands still while the
    // 300 ms one ends.
    Time::SetTimeScale(0.0f);
    runner.StartRoutine(runner.RealOnly());
    runner.StartRoutine(runner.ScaledOnly());
    world.Advance(1.0f);
    EXPECT_THAT(runner.steps, ElementsAre("real"));
    Time::SetTimeScale(1.0f);
    world.Advance(0.4f);
    EXPECT_THAT(runner.steps, ElementsAre("real", "scaled"));
}

TEST_F(Routines, UntilResumesOnTheFirstFrameItsConditionHolds) {
    bool flag = false;
    runner.StartRoutine(runner.UntilFlag(flag));
    world.Step(3);
    EXPECT_TRUE(runner.steps.empty());
    // Set between frames, so the very next frame is the first that can see it true.
    flag = true;
    world.Step();
    EXPECT_THAT(runner.steps, ElementsAre("flag"));
}

TEST_F(Routines, StopWhenTheirObjectIsDeactivatedButDetachedOnesRunOn) {
    runner.StartRoutine(runner.ScaledOnly());
    runner.gameObject().SetActive(false);
    world.Advance(1.0f);
    // Reactivating does not bring the routine back: a further second, well past its 0.3 s, adds
    // nothing.
    runner.gameObject().SetActive(true);
    world.Advance(1.0f);
    EXPECT_TRUE(runner.steps.empty());

    runner.gameObject().SetActive(false);
    // Started while the object is still inactive. The single entry below is this routine's; a
    // revived first one would have added another.
    StartDetachedRoutine(runner.ScaledOnly());
    world.Advance(0.5f);
    EXPECT_THAT(runner.steps, ElementsAre("scaled"));
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
    // Both routines need 0.3 s, so after a full second only the stop can explain the missing
    // "scaled".
    RoutineHandle h = runner.StartRoutine(runner.ScaledOnly());
    runner.StartRoutine(runner.RealOnly());
    runner.StopRoutine(h);
    world.Advance(1.0f);
    EXPECT_THAT(runner.steps, ElementsAre("real"));
}

}  // namespace
}  // namespace rp
