/*
 * Bakes simple ground and blocks into a navigation mesh, sends agents across it frame by frame,
 * and checks where they go, how fast, and what they report on the way. The usual order is to bake,
 * spawn, set a destination and then advance time, because an agent away from the mesh refuses
 * orders. Routes are planned after the order is given, so tests that wait for arrival let frames
 * run first. The replay test and the one without a navigation service build their own worlds
 * instead of using the fixture's.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshObstacle.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

class NavAgentWalk : public NavTest {
protected:
    // A 60 m square of ground with a 20 m building in the middle.
    void BakeBlock() {
        NavGeometry g;
        AddGround(g, 0, 0, 60, 60);
        AddBlock(g, 30, 30, 20, 8, 20);
        Bake(std::move(g));
    }
    // The block covers 20 to 40 on both axes. The comparison is strict, so a walker brushing the
    // wall at exactly x = 20 counts as outside.
    static bool InsideBuilding(const Vector3& p) { return std::abs(p.x - 30) < 10 && std::abs(p.z - 30) < 10; }
};

TEST_F(NavAgentWalk, WalksAroundABuildingAndStopsWithinReach) {
    BakeBlock();
    // Start and goal share x = 30 with the building between them, so the straight line would pass
    // through it from z = 20 to 40.
    NavMeshAgent& agent = SpawnAgent({30, 0, 8});
    agent.SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent.isOnNavMesh());
    const Vector3 goal{30, 0, 52};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_TRUE(std::isinf(agent.remainingDistance())) << "unknown until the route is planned";

    bool crossed = false;
    float fastest = 0.0f;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            crossed = crossed || InsideBuilding(p);
            fastest = std::max(fastest, agent.velocity().magnitude());
            // A pending path must not count as arrival, and the speed check waits until braking is
            // over, so the distance measured below is the resting one.
            return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() &&
                   agent.velocity().magnitude() < 0.05f;
        },
        40.0f);
    ASSERT_TRUE(arrived) << "stuck at " << agent.transform().position().x << "," << agent.transform().position().z;
    EXPECT_FALSE(crossed);
    EXPECT_LE(fastest, agent.speed() + 0.01f);
    const float off = Vector3::Distance(agent.transform().position(), goal);
    // With a stopping distance of 1.5 m the agent may rest up to 1.8 m from the goal.
    EXPECT_LE(off, agent.stoppingDistance() + 0.3f);
    EXPECT_GT(off, 0.5f) << "it halts at its stopping distance, not on the spot";
    world_.Advance(1.0f);
    EXPECT_NEAR(Vector3::Distance(agent.transform().position(), goal), off, 0.2f) << "and stays there";
}

TEST_F(NavAgentWalk, FacesWhereItWalks) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    ASSERT_TRUE(agent.SetDestination({55, 0, 5}));
    world_.Advance(2.0f);
    // The goal lies along +x, and 0.9 allows the agent to face about 25 degrees to either side of
    // it.
    EXPECT_GT(agent.transform().forward().x, 0.9f);
}

TEST_F(NavAgentWalk, AnAgentOffTheMeshIgnoresDestinations) {
    BakeBlock();
    // The ground ends at 60 m on both axes, so this spot is far from any mesh.
    NavMeshAgent& agent = SpawnAgent({200, 0, 200});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({30, 0, 52}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    world_.Advance(1.0f);
    // Compared exactly: an agent without a mesh must not touch its transform at all.
    EXPECT_EQ(agent.transform().position(), (Vector3{200, 0, 200}));
    EXPECT_EQ(agent.velocity(), Vector3{});
}

TEST_F(NavAgentWalk, DestinationsFarFromTheMeshAreRefused) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    // A good order goes first, so that there is a destination for the refused one to leave alone.
    ASSERT_TRUE(agent.SetDestination({10, 0, 5}));
    EXPECT_FALSE(agent.SetDestination({10, 30, 5})) << "30 m above the ground";
    EXPECT_EQ(agent.destination(), (Vector3{10, 0, 5})) << "the refused one changes nothing";
}

TEST_F(NavAgentWalk, StoppedAgentHoldsAndResumes) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    ASSERT_TRUE(agent.SetDestination({55, 0, 5}));
    world_.Advance(1.0f);
    agent.SetIsStopped(true);
    world_.Advance(1.0f);  // brakes
    // Read only after a second of braking; otherwise the slowing down itself would count as
    // movement.
    const Vector3 held = agent.transform().position();
    world_.Advance(1.0f);
    EXPECT_LT(Vector3::Distance(agent.transform().position(), held), 0.05f);
    // Stopping keeps the path, which is why clearing the flag is enough to walk on without a new
    // destination.
    EXPECT_TRUE(agent.hasPath());
    agent.SetIsStopped(false);
    world_.Advance(1.0f);
    EXPECT_GT(agent.transform().position().x, held.x + 1.0f);
}

TEST_F(NavAgentWalk, SpeedZeroStandsStill) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    agent.SetSpeed(0);
    ASSERT_TRUE(agent.SetDestination({55, 0, 5}));
    world_.Advance(1.0f);
    // The order is accepted at speed zero and kept: raising the speed below sets the agent walking
    // without another SetDestination.
    EXPECT_LT(agent.transform().position().x, 5.05f);
    agent.SetSpeed(5);
    world_.Advance(1.0f);
    EXPECT_GT(agent.transform().position().x, 6.0f);
}

TEST_F(NavAgentWalk, WarpMovesOntoTheMeshWithoutAPath) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    ASSERT_TRUE(agent.SetDestination({55, 0, 5}));
    ASSERT_TRUE(agent.Warp({50, 0.5f, 50}));
    EXPECT_NEAR(agent.transform().position().x, 50, 0.01f);
    // The warp was asked for half a metre up, and the agent is put down on the mesh near y = 0.
    EXPECT_NEAR(agent.transform().position().y, 0, 0.25f);
    EXPECT_FALSE(agent.hasPath());
    // A failed warp does not leave the agent where it was on the mesh: it is off the mesh
    // afterwards, until a later warp succeeds.
    EXPECT_FALSE(agent.Warp({300, 0, 300}));
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.Warp({5, 0, 5})) << "and back from nowhere";
    EXPECT_TRUE(agent.isOnNavMesh());
}

// A respawn moves the object itself; the agent follows it instead of dragging it back.
TEST_F(NavAgentWalk, MovingTheObjectMovesTheAgent) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    ASSERT_TRUE(agent.SetDestination({55, 0, 5}));
    world_.Step();
    agent.transform().SetPosition({50, 0, 50});
    world_.Advance(0.5f);
    // The old order must be dropped as well, or the agent would have set off towards (55, 5)
    // during this half second.
    EXPECT_LT(Vector3::Distance(agent.transform().position(), {50, 0, 50}), 0.2f);
    EXPECT_TRUE(agent.SetDestination({50, 0, 55}));
    world_.Advance(3.0f);
    // At the default 3.5 m/s three seconds cover about 10 m, enough for these 5 m but not for the
    // 67 m from the old place, so the agent must really have moved with its object.
    EXPECT_GT(agent.transform().position().z, 53.0f);
}

TEST_F(NavAgentWalk, DisabledAgentLeavesTheCrowdAndRejoinsWhereItStands) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({5, 0, 5});
    EXPECT_EQ(nav_.agentCount(), 1);
    agent.SetEnabled(false);
    EXPECT_EQ(nav_.agentCount(), 0);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({55, 0, 5}));
    // Moved while disabled, so rejoining has to read the transform again; an agent that resumed at
    // its old place would fail the z check below.
    agent.transform().SetPosition({5, 0, 50});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({10, 0, 50}));
    world_.Advance(3.0f);
    EXPECT_GT(agent.transform().position().x, 8.0f);
    EXPECT_NEAR(agent.transform().position().z, 50, 0.5f);
}

// The wall lands a fixed number of frames after it is placed, however fast the builders are, so
// the walker learns of it in time on any machine.
TEST_F(NavAgentWalk, WalkersGoAroundWhatIsBuiltInTheirWay) {
    NavGeometry ground;
    AddGround(ground, 0, 0, 80, 30);
    Bake(std::move(ground));
    NavMeshAgent& agent = SpawnAgent({5, 0, 15});
    ASSERT_TRUE(agent.SetDestination({75, 0, 15}));
    // Lets the walker set out on the straight route first, so that the wall invalidates a route
    // already in use.
    world_.Advance(1.0f);
    NavGeometry wall;
    AddBlock(wall, 40, 12, 4, 5, 24);  // from z = 0 to 24: the way round is at the far side
    // Added without waiting for the build, unlike Bake, so the wall arrives while the walker is
    // moving.
    nav_.AddGeometry(std::move(wall));
    bool crossed = false;
    const bool arrived = RunUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            // The wall spans x = 38 to 42 and z = 0 to 24 on ground that ends at z = 30, which
            // leaves a 6 m gap to pass through.
            crossed = crossed || (std::abs(p.x - 40) < 2 && p.z < 24);
            return Vector3::Distance(p, {75, 0, 15}) < 0.5f;
        },
        40.0f);
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossed);
}

TEST_F(NavAgentWalk, AgentStandingWhereTilesArriveLaterJoinsThem) {
    // Spawned before there is any geometry, so it starts off the mesh and has to join later
    // without being told to.
    NavMeshAgent& agent = SpawnAgent({10, 0, 10});
    EXPECT_FALSE(agent.isOnNavMesh());
    NavGeometry g;
    AddGround(g, 0, 0, 20, 20);
    Bake(std::move(g));
    world_.Step();
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavAgentWalk, TheCrowdGrowsPastItsFirstSize) {
    BakeBlock();
    // The fixture builds its service from these same settings, so five more agents than this
    // exceed the starting size.
    const int first = Settings().maxAgents;
    std::vector<NavMeshAgent*> agents;
    world_.Build("Crowd", [&](Scene&) {
        for (int i = 0; i < first + 5; ++i) {
            SceneObject& o = SceneObject::Create("Walker");
            // Rows of 28, two metres apart: walker 27 stands at x = 56, and walker 28 starts the
            // next row at x = 2, one metre further in z.
            o.transform().SetPosition(
                {2.0f + static_cast<float>(i % 28) * 2.0f, 0, 2.0f + static_cast<float>(i / 28) * 1.0f});
            agents.push_back(&o.AddComponent<NavMeshAgent>());
        }
    });
    EXPECT_EQ(nav_.agentCount(), first + 5);
    for (NavMeshAgent* a : agents) ASSERT_TRUE(a->isOnNavMesh());
    // The first and the last agent are both sent off: one joined before the crowd grew and the
    // other after, and both must still obey.
    ASSERT_TRUE(agents.front()->SetDestination({55, 0, 55}));
    ASSERT_TRUE(agents.back()->SetDestination({55, 0, 55}));
    world_.Advance(2.0f);
    EXPECT_GT(agents.front()->velocity().magnitude(), 0.5f);
    EXPECT_GT(agents.back()->velocity().magnitude(), 0.5f);
}

TEST_F(NavAgentWalk, WalkersGiveWayToAnObstacle) {
    BakeBlock();
    NavMeshAgent& agent = SpawnAgent({2, 0, 4});
    SceneObject& player = SceneObject::Create("Player");
    // Stands right on the straight line from x = 2 to 40 at z = 4, so the walker has to swerve.
    player.transform().SetPosition({20, 0, 4});
    player.AddComponent<NavMeshObstacle>().SetRadius(0.6f);
    ASSERT_TRUE(agent.SetDestination({40, 0, 4}));
    // Any start above the first distance of 18 m will do, as the first sample replaces it.
    float closest = 100.0f;
    RunUntil(
        [&] {
            closest = std::min(closest, Vector3::Distance(agent.transform().position(), player.transform().position()));
            return agent.transform().position().x > 38.0f;
        },
        20.0f);
    EXPECT_GT(agent.transform().position().x, 38.0f) << "it gets past";
    EXPECT_GT(closest, 0.7f) << "without walking through the player";
    EXPECT_NEAR(player.transform().position().x, 20, 1e-4f) << "and the player is not shoved by the crowd";
}

// Same city, same orders, same walk: replays and determinism checks rely on it.
TEST(NavAgentReplay, TheSameOrdersGiveTheSameWalk) {
    // Each call builds its own world, service and agents, so nothing carries over from the first
    // run to the second.
    auto run = [] {
        TestWorld world;
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        // Several builders may finish tiles in a different order each time, and the walk must not
        // depend on that.
        s.buildThreads = 4;
        NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
        NavGeometry g;
        AddGround(g, 0, 0, 100, 100);
        for (int i = 0; i < 4; ++i) AddBlock(g, 20.0f + 20.0f * static_cast<float>(i), 50, 10, 6, 30);
        nav.AddGeometry(std::move(g));
        nav.WaitForBuild();
        std::vector<NavMeshAgent*> agents;
        world.Build("Street", [&](Scene&) {
            for (int i = 0; i < 6; ++i) {
                SceneObject& o = SceneObject::Create("Walker");
                o.transform().SetPosition({5.0f + static_cast<float>(i), 0, 5});
                agents.push_back(&o.AddComponent<NavMeshAgent>());
            }
        });
        // The goals run the opposite way to the starts: agent 0 goes from x = 5 to 95 and agent 5
        // from x = 10 to 80. Their lines cross, so the agents also have to deal with one another.
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination({95.0f - static_cast<float>(i) * 3.0f, 0, 95});
        world.Advance(10.0f);
        std::vector<Vector3> out;
        for (NavMeshAgent* a : agents) out.push_back(a->transform().position());
        return out;
    };
    const std::vector<Vector3> first = run();
    // Positions are compared exactly, without a tolerance, since a replay drifts apart from the
    // smallest difference.
    EXPECT_EQ(run(), first);
    // Two runs in which nobody moved would also be equal, so this makes sure the comparison means
    // something.
    EXPECT_GT(Vector3::Distance(first.front(), {5, 0, 5}), 20.0f) << "they did walk";
}

TEST(NavAgentAlone, WithoutTheServiceItStaysPutAndRefuses) {
    TestWorld world;
    NavMeshAgent* agent = nullptr;
    world.Build("Street", [&](Scene&) { agent = &SceneObject::Create("Walker").AddComponent<NavMeshAgent>(); });
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent->Warp({1, 0, 1}));
    // Without a service the distance is zero, not the infinity reported while a route is pending.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    world.Step(3);
    EXPECT_EQ(agent->transform().position(), Vector3{});
}

// Several hundred metres through a grid of blocks: the crowd alone would sit in its path queue.
class NavLongWalk : public NavTest {};

TEST_F(NavLongWalk, ManyAgentsCrossingTheCityAllArrive) {
    NavGeometry g;
    AddGround(g, 0, 0, 400, 400);
    for (int bx = 0; bx < 8; ++bx) {
        for (int bz = 0; bz < 8; ++bz) {
            // Blocks 36 m wide every 50 m leave 14 m streets between them and 7 m along the edges:
            // the first covers 7 to 43, the last 357 to 393.
            AddBlock(g, 25.0f + 50.0f * static_cast<float>(bx), 25.0f + 50.0f * static_cast<float>(bz), 36, 12, 36);
        }
    }
    Bake(std::move(g));
    std::vector<NavMeshAgent*> agents;
    world_.Build("Commute", [&](Scene&) {
        for (int i = 0; i < 24; ++i) {
            SceneObject& o = SceneObject::Create("Walker");
            o.transform().SetPosition(
                {2.0f + static_cast<float>(i % 6) * 1.5f, 0, 2.0f + static_cast<float>(i / 6) * 1.5f});
            NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
            a.SetSpeed(8.0f);
            a.SetStoppingDistance(1.0f);
            agents.push_back(&a);
        }
    });
    // Two files along the far street, which runs from x = 393 to 400.
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // Agent 0 goes to (395, 398), agent 1 to (398, 398) and agent 23 to (398, 354). Everyone
        // gets a spot of their own, so no one has to push another away to arrive.
        const Vector3 spot{395.0f + static_cast<float>(i % 2) * 3.0f, 0, 398.0f - static_cast<float>(i / 2) * 4.0f};
        ASSERT_TRUE(agents[i]->SetDestination(spot));
    }
    auto allThere = [&] {
        for (NavMeshAgent* a : agents) {
            // Allows 2.5 m in all, the 1 m stopping distance and 1.5 m for being nudged, and every
            // agent must be within it in the same frame.
            if (Vector3::Distance(a->transform().position(), a->destination()) > a->stoppingDistance() + 1.5f)
                return false;
        }
        return true;
    };
    // About 560 m of streets at 8 m/s, with room for the crowd's jostling.
    EXPECT_TRUE(RunUntil(allThere, 150.0f));
    // The check above does not end the test, so after a timeout this search still runs and names
    // the agent left furthest from its spot.
    int farthest = 0;
    float worst = 0.0f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const float d = Vector3::Distance(agents[i]->transform().position(), agents[i]->destination());
        if (d > worst) {
            worst = d;
            farthest = static_cast<int>(i);
        }
    }
    EXPECT_LT(worst, 3.0f) << "agent " << farthest;
}

}  // namespace
}  // namespace rp::test
