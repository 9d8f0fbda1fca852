/*
 * Checks how walkers move between waypoints and how they chase a target, mostly by calling the
 * update methods directly instead of waiting for timers. The fixture bakes the ground and spawns a
 * configured walker; each test then places it at a chosen distance and reads its index, speed or
 * reached flag.
 */
#include <gtest/gtest.h>

#include "ai/NavmeshAI.h"
#include "ai/VehicleAI.h"
#include "core/EventManager.h"
#include "tests/ai/HumanFixture.h"

namespace rp::test {
namespace {

/// Opens the target check that scene data would call.
template <class Walker>
struct Checked : Walker {
    using Walker::TargetCheck;
};

// Keeps the health passed with the last detection event, so a test can tell who raised it.
struct DetectionEar : Component {
    Health* heard = nullptr;
    void Heard(Health* health) { heard = health; }
};

class NavmeshAITest : public HumanTest {
protected:
    NavmeshAITest() { BakeGround(); }

    template <class Walker>
    Walker& Spawn(const Vector3& at, SceneObject* group) {
        SceneObject& o = SceneObject::Create("Walker");
        // The object stays inactive while its components are added and configured, so the walker
        // starts with its group and speeds already set.
        o.SetActive(false);
        o.transform().SetPosition(at);
        o.AddComponent<NavMeshAgent>();
        o.AddComponent<Health>();
        Walker& w = o.AddComponent<Walker>();
        w.canBeDisabled = true;
        w.autoPickChildWaypoints = true;
        w.waypointsParent = group;
        // The two speeds differ so that a test can tell which one a walker uses.
        w.moveSpeed = 2.0f;
        w.walkSpeed = 3.0f;
        o.SetActive(true);
        // The walker picks its waypoints when it starts, so it needs this step before a test reads
        // them.
        world_.Step();
        return w;
    }
};

TEST_F(NavmeshAITest, AWalkerTakesItsGroupAndMovesOnOnlyWithinTheTrueReach) {
    SceneObject& group = WaypointGroup({{10, 0, 10}, {20, 0, 10}});
    auto& walker = Spawn<Checked<NavmeshAI>>({10, 0, 12.95f}, &group);
    ASSERT_EQ(walker.waypoints.size(), 2u) << "picked when it started";
    // The squared distance is about 8.7, just under 9, so index 0 gives way to 1.
    walker.UpdateWaypoint();
    EXPECT_EQ(walker.currentDestinationIndex, 1) << "2.95 m is within a true 3 m";
    EXPECT_EQ(walker.agent->speed(), walker.moveSpeed);
    EXPECT_EQ(walker.agent->destination(), (Vector3{20, 0, 10}));
    walker.UpdateWaypoint();
    EXPECT_EQ(walker.currentDestinationIndex, 1) << "10 m from the next point: no step";
    walker.TargetCheck();
    EXPECT_EQ(walker.currentDestinationIndex, 1) << "not chasing, the check is a patrol step";
}

TEST_F(NavmeshAITest, AVehicleWalkerDrivesAtWalkSpeedBetweenPoints) {
    SceneObject& group = WaypointGroup({{10, 0, 10}, {20, 0, 10}});
    auto& walker = Spawn<VehicleAI>({10, 0, 11}, &group);
    walker.UpdateWaypoint();
    EXPECT_EQ(walker.currentDestinationIndex, 1);
    EXPECT_EQ(walker.agent->speed(), walker.walkSpeed);
}

TEST_F(NavmeshAITest, AChaseStartsOnceAndTheCheckStopsWithinReachOfThePlayer) {
    SpawnPlayer({30, 0, 30});
    SceneObject& other = SceneObject::Create("Other");
    auto& walker = Spawn<Checked<NavmeshAI>>({30, 0, 20}, nullptr);
    auto& ear = SceneObject::Create("Ear").AddComponent<DetectionEar>();
    EventManager::AddOnTargetDetectedEventListener({&ear, &DetectionEar::Heard});

    walker.ChaseTarget(&player_->transform());
    walker.ChaseTarget(&other.transform());
    EXPECT_EQ(walker.Target.get(), player_) << "only the first chase counts";
    EXPECT_EQ(walker.agent->speed(), walker.runSpeed);
    // The player is still 10 m away here, well outside the reach.
    walker.TargetCheck();
    EXPECT_FALSE(walker.reachedToTarget);
    EXPECT_EQ(ear.heard, walker.GetComponent<Health>());

    // Two metres from the player the same check must report arrival and stop the agent.
    walker.transform().SetPosition({30, 0, 28});
    walker.TargetCheck();
    EXPECT_TRUE(walker.reachedToTarget);
    EXPECT_EQ(walker.agent->speed(), 0.0f);
}

}  // namespace
}  // namespace rp::test
