/*
 * Checks the on-screen pointer to an objective: when it starts to track, what distance it prints,
 * when it hides and where on the screen it sits. Each test places a tracker from the prefab in the
 * fixture's HUD and moves it or the player, then reads the indicator. The distance text is
 * refreshed at intervals and the position frame by frame, so the tests wait a period for the one
 * and a single step for the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/prefabs/ObjectiveTracker.h"
#include "core/EventManager.h"
#include "missions/ObjectivesTracking.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Text.h"
#include "tests/missions/MissionHudFixture.h"

namespace rp::test {
namespace {

class Tracker : public MissionHud {
protected:
    ObjectivesTracking& Place(const Vector3& at) {
        return *Instantiate(ObjectiveTrackerPrefab(), at).GetComponent<ObjectivesTracking>();
    }
    // The text is read from the indicator's first child whether or not the indicator is showing,
    // so a hidden one can still be checked for its distance.
    std::string Label() const { return indicator().transform().GetChild(0)->gameObject().GetComponent<Text>()->text(); }
    bool Shown() const { return indicator().gameObject().activeSelf(); }
};

TEST_F(Tracker, ATrackerMadeWhileThePlayerExistsTracksAtOnce) {
    SpawnPlayer();
    ObjectivesTracking& tracker = Place({0, 0, 40});
    EXPECT_TRUE(tracker.tracking());
    // No frame has run since the tracker was placed, so the first distance is written as tracking
    // starts and not at the next refresh.
    EXPECT_EQ(Label(), "40m");
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(world.LogContains("Tracking"));
    EXPECT_EQ(tracker.shownDistance(), 40);
}

TEST_F(Tracker, ATrackerMadeBeforeThePlayerWaitsForTheSpawn) {
    ObjectivesTracking& tracker = Place({0, 0, 40});
    world.Step(5);
    EXPECT_FALSE(tracker.tracking());
    EXPECT_FALSE(Shown());
    SceneObject& player = SpawnPlayer({0, 0, -10});
    EventManager::InvokeOnPlayerSpawnedEvent(&player);
    EXPECT_TRUE(tracker.tracking());
    // From z = -10 to z = 40 is 50 m. The label is right as soon as the event returns.
    EXPECT_EQ(Label(), "50m");
}

// Whole metres, cut toward zero; at 20 m or closer the objective is in plain sight.
TEST_F(Tracker, TheIndicatorHidesAtTwentyMetresAndShowsFromTwentyOne) {
    SpawnPlayer();
    ObjectivesTracking& tracker = Place({0, 0, 100});
    struct Case {
        float metres;
        const char* label;
        bool shown;
    } cases[] = {{20.0f, "20m", false},
                 {21.0f, "21m", true},
                 {20.9f, "20m", false},
                 {3.0f, "3m", false},
                 {150.7f, "150m", true}};
    // The order switches the indicator off, on, off and on again, so both changes are seen. 20.9 m
    // hides because the whole metres, 20, are compared and not the exact distance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        tracker.transform().SetPosition({0, 0, c.metres});
        // Slightly more than one refresh period, so the label read next belongs to the new
        // position.
        world.Advance(ObjectivesTracking::kDistancePeriod + 0.05f);
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(Tracker, TheIndicatorFollowsTheObjectiveOnScreenAndKeepsToTheEdgesOffIt) {
    SpawnPlayer();
    ObjectivesTracking& tracker = Place({0, 1.5f, 60});
    // Expected places are worked out from the current screen size. The pointer keeps 140 pixels
    // from the sides, and a further tenth of the height from the top: on a screen 720 high it
    // stops at 720 - (140 + 72) = 508. An objective behind the player goes to the edge on its own
    // side.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    struct Case {
        const char* name;
        Vector3 at;
        Vector2 expected;
    } cases[] = {
        {"straight ahead", {0, 1.5f, 60}, {w * 0.5f, h * 0.5f}},
        {"far to the right", {200, 1.5f, 60}, {w - 140, h * 0.5f}},
        {"far to the left", {-200, 1.5f, 60}, {140, h * 0.5f}},
        {"high up", {0, 300, 60}, {w * 0.5f, h - (140 + h * 0.1f)}},
        {"behind on the right", {30, 1.5f, -60}, {w - 140, h * 0.5f}},
        {"behind on the left", {-30, 1.5f, -60}, {140, h * 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.transform().SetPosition(c.at);
        world.Step();
        EXPECT_NEAR(IndicatorAt().x, c.expected.x, 0.5f);
        EXPECT_NEAR(IndicatorAt().y, c.expected.y, 0.5f);
    }
}

// The mission controller deactivates the tracker at a mission's end and re-activates the same
// object, moved, at the next one's start.
TEST_F(Tracker, ASecondMissionTracksAgain) {
    SpawnPlayer();
    ObjectivesTracking& tracker = Place({0, 0, 40});
    SceneObject& object = tracker.gameObject();

    object.SetActive(false);
    EXPECT_FALSE(Shown()) << "no pointer is left on the HUD between missions";
    EXPECT_FALSE(tracker.shownDistance());
    // Time passes while the tracker is off, to show that no later refresh brings the indicator
    // back.
    world.Advance(1.0f);
    EXPECT_FALSE(Shown());

    object.transform().SetPosition({-50, 0, 70});
    object.SetActive(true);
    ASSERT_EQ(object.GetComponent<ObjectivesTracking>(), &tracker);
    EXPECT_TRUE(tracker.tracking());
    // The distance is the square root of 50 * 50 + 70 * 70 = 7400, about 86.02, cut to 86. It must
    // replace the 40 m of the first mission at once.
    EXPECT_EQ(Label(), "86m");
    EXPECT_TRUE(Shown());
    // A second move shows that the periodic refresh runs again too, and not just the update made
    // on activation.
    object.transform().SetPosition({0, 0, 90});
    world.Advance(ObjectivesTracking::kDistancePeriod + 0.05f);
    EXPECT_EQ(Label(), "90m");
}

}  // namespace
}  // namespace rp::test
