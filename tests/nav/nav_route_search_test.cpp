#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

// Agents' route searches run a budget of search nodes a frame, one search at a time.
class NavRouteSearches : public NavTest {
protected:
    static NavMeshSettings Budget(int nodes) {
        NavMeshSettings s = Settings();
        s.routeSearchNodesPerFrame = nodes;
        return s;
    }
    explicit NavRouteSearches(int nodes = 2) : NavTest(Budget(nodes)) {}

    // 200 m of ground with a row of buildings, so routes weave and searches open many nodes.
    void BakeStreets() {
        NavGeometry g;
        AddGround(g, 0, 0, 200, 60);
        for (int i = 0; i < 6; ++i) {
            const float x = 20.0f + 30.0f * static_cast<float>(i);
            AddBlock(g, x, (i % 2) ? 20.0f : 40.0f, 14, 8, 40);
        }
        Bake(std::move(g));
    }
    std::vector<NavMeshAgent*> SpawnRow(int count) {
        std::vector<NavMeshAgent*> agents;
        world_.Build("Street", [&](Scene&) {
            for (int i = 0; i < count; ++i) {
                SceneObject& o = SceneObject::Create("Walker");
                o.transform().SetPosition({3.0f, 0, 3.0f + static_cast<float>(i) * 1.5f});
                agents.push_back(&o.AddComponent<NavMeshAgent>());
            }
        });
        return agents;
    }
    static float RouteLength(const Vector3& from, const Vector3& to) {
        NavMeshPath path;
        return NavMesh::CalculatePath(from, to, path) ? path.length() : -1.0f;
    }
    // The crowd walks its own line to the corner ahead, which differs from the route's by a few
    // metres; a wrong or partial route differs by far more.
    static void ExpectRouteLength(const NavMeshAgent& agent, const Vector3& goal) {
        const float want = RouteLength(agent.transform().position(), goal);
        EXPECT_NEAR(agent.remainingDistance(), want, 0.03f * want + 0.5f);
    }
};

// Game code waits on pathPending: it holds until the agent's own search has run, and searches
// finish in the order they were asked for, whatever their length.
TEST_F(NavRouteSearches, SearchesSpreadOverFramesAndLandInRequestOrder) {
    BakeStreets();
    const std::vector<NavMeshAgent*> agents = SpawnRow(10);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        // Far and near destinations mixed, so a short search never overtakes a long one.
        const Vector3 goal = (i % 2) ? Vector3{195, 0, 55} : Vector3{12, 0, 10};
        ASSERT_TRUE(agents[i]->SetDestination(goal));
    }
    int frames = 0;
    for (; frames < 600; ++frames) {
        world_.Step();
        std::size_t done = 0;
        while (done < agents.size() && !agents[done]->pathPending()) ++done;
        for (std::size_t i = done; i < agents.size(); ++i)
            ASSERT_TRUE(agents[i]->pathPending()) << "agent " << i << " overtook agent " << done;
        if (done == agents.size()) break;
    }
    EXPECT_GT(frames, static_cast<int>(agents.size())) << "a small budget spreads the searches";
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->hasPath());
        EXPECT_FALSE(std::isinf(a->remainingDistance()));
    }
}

// A search spread over many frames finds the route one immediate search finds.
TEST_F(NavRouteSearches, ASlicedSearchFindsTheWholeRoute) {
    BakeStreets();
    NavMeshAgent& agent = SpawnAgent({3, 0, 3}, 0.0f);
    const Vector3 goal{195, 0, 55};
    ASSERT_TRUE(agent.SetDestination(goal));
    world_.Step(3);
    EXPECT_TRUE(agent.pathPending());
    ASSERT_TRUE(RunUntil([&] { return !agent.pathPending(); }, 10.0f));
    ExpectRouteLength(agent, goal);
}

// A new destination given while the old one's search runs is the one walked to.
TEST_F(NavRouteSearches, ADestinationChangedMidSearchIsTheOneWalkedTo) {
    BakeStreets();
    NavMeshAgent& agent = SpawnAgent({3, 0, 3});
    ASSERT_TRUE(agent.SetDestination({195, 0, 55}));
    world_.Step(2);
    ASSERT_TRUE(agent.pathPending());
    const Vector3 goal{100, 0, 3};
    ASSERT_TRUE(agent.SetDestination(goal));
    ASSERT_TRUE(RunUntil([&] { return !agent.pathPending(); }, 10.0f));
    ExpectRouteLength(agent, goal);
}

// Ground built while a search runs is searched over: the route goes round the new wall.
TEST_F(NavRouteSearches, ASearchRunningWhenTilesChangeStartsOver) {
    NavGeometry g;
    AddGround(g, 0, 0, 200, 60);
    Bake(std::move(g));
    NavMeshAgent& agent = SpawnAgent({3, 0, 5}, 0.0f);
    const Vector3 goal{195, 0, 5};
    ASSERT_TRUE(agent.SetDestination(goal));
    world_.Step();
    ASSERT_TRUE(agent.pathPending());
    NavGeometry wall;
    // In the tile the search started from, from z = 0 to 50: the way round is at the far side.
    AddBlock(wall, 10, 25, 4, 6, 50);
    Bake(std::move(wall));
    ASSERT_TRUE(RunUntil([&] { return !agent.pathPending(); }, 10.0f));
    EXPECT_GT(agent.remainingDistance(), 215.0f) << "straight across is 192 m";
    ExpectRouteLength(agent, goal);
}

// The same frames give the same routes however many builders make the tiles: searches are
// counted, not timed, and tiles land at fixed frames in a deterministic run.
TEST(NavRouteDeterminism, WalkersTakeTheSameRoutesOnTheSameFramesWhateverTheBuilders) {
    auto run = [](int threads) {
        EngineSettings e = TestWorld::DefaultSettings();
        e.deterministic = true;
        TestWorld world(1.0f / 60.0f, e);
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        s.buildThreads = threads;
        s.routeSearchNodesPerFrame = 6;
        NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
        NavGeometry g;
        AddGround(g, 0, 0, 100, 100);
        for (int b = 0; b < 4; ++b) AddBlock(g, 20.0f + 20.0f * static_cast<float>(b), 50, 10, 8, 60);
        nav.AddGeometry(std::move(g));
        std::vector<NavMeshAgent*> agents;
        world.Build("Street", [&](Scene&) {
            for (int i = 0; i < 8; ++i) {
                SceneObject& o = SceneObject::Create("Walker");
                o.transform().SetPosition({2.0f + 1.5f * static_cast<float>(i), 0, 3});
                agents.push_back(&o.AddComponent<NavMeshAgent>());
            }
        });
        std::vector<float> trace;
        for (int f = 0; f < 240; ++f) {
            if (f == 20) {
                for (std::size_t i = 0; i < agents.size(); ++i)
                    agents[i]->SetDestination({95.0f - 3.0f * static_cast<float>(i), 0, 95});
            }
            // A wall goes up while routes are being searched and walked.
            if (f == 40) {
                NavGeometry wall;
                AddBlock(wall, 50, 85, 60, 6, 2);
                nav.AddGeometry(std::move(wall));
            }
            world.Step();
            for (NavMeshAgent* a : agents) {
                const Vector3 p = a->transform().position();
                trace.insert(trace.end(), {p.x, p.z, a->pathPending() ? 1.0f : 0.0f});
            }
        }
        return trace;
    };
    const std::vector<float> first = run(0);
    ASSERT_GT(first[first.size() - 2], 10.0f) << "the last walker is on its way";
    ASSERT_EQ(first, run(2));
    ASSERT_EQ(first, run(8));
}

class NavRouteWalks : public NavRouteSearches {
protected:
    NavRouteWalks() : NavRouteSearches(NavMeshSettings{}.routeSearchNodesPerFrame) {}
};

// The distance left is kept as the route is walked, corner after corner, not only at its start.
TEST_F(NavRouteWalks, RemainingDistanceFollowsTheWalk) {
    BakeStreets();
    NavMeshAgent& agent = SpawnAgent({3, 0, 3}, 6.0f);
    const Vector3 goal{195, 0, 55};
    ASSERT_TRUE(agent.SetDestination(goal));
    ASSERT_TRUE(RunUntil([&] { return !agent.pathPending(); }, 1.0f));
    for (int check = 0; check < 6; ++check) {
        world_.Step(150);
        const float left = RouteLength(agent.transform().position(), goal);
        ASSERT_GT(left, 5.0f) << "still on the way at check " << check;
        EXPECT_NEAR(agent.remainingDistance(), left, 0.1f * left + 1.0f) << "check " << check;
    }
}

}  // namespace
}  // namespace rp::test
