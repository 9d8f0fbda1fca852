#include <gtest/gtest.h>

#include <memory>

#include "packages/minimap/RouteFinder.h"
#include "packages/minimap/StreetNetwork.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Two blocks side by side, 100 m streets, crossings numbered west to east:
//
//   3 ---- 4 ---- 5        y = 100
//   |      |      |
//   0 ---- 1 ---- 2        y = 0
//
// plus a lone street (6-7) that no other street meets.
StreetNetwork TwoBlocks() {
    std::vector<Vector2> crossings{{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}, {500, 0}, {500, 100}};
    std::vector<StreetEdge> streets{{0, 1}, {1, 2}, {3, 4}, {4, 5}, {0, 3}, {1, 4}, {2, 5}, {6, 7}};
    return StreetNetwork(std::move(crossings), streets);
}

float Length(const std::vector<Vector2>& route) {
    float sum = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) sum += Vector2::Distance(route[i - 1], route[i]);
    return sum;
}

void ExpectRoute(const std::vector<Vector2>& route, const std::vector<Vector2>& expected) {
    ASSERT_EQ(route.size(), expected.size());
    for (std::size_t i = 0; i < route.size(); ++i) {
        EXPECT_NEAR(route[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(route[i].y, expected[i].y, 1e-3f) << i;
    }
}

TEST(StreetNetwork, RoutesFollowTheShortestWayAlongTheStreets) {
    const StreetNetwork streets = TwoBlocks();
    struct Case {
        const char* name;
        Vector2 from, to;
        std::vector<Vector2> route;
    } cases[] = {
        // Off the street at both ends: in to the nearest street point, round the corner, out.
        {"corner", {30, -5}, {205, 60}, {{30, -5}, {30, 0}, {100, 0}, {200, 0}, {200, 60}, {205, 60}}},
        // Through the middle street rather than round the outside of the block.
        {"middle street", {10, 0}, {190, 100}, {{10, 0}, {100, 0}, {100, 100}, {190, 100}}},
        // Both ends on one street: straight along it, no detour through its crossings.
        {"same street", {120, 0}, {180, 0}, {{120, 0}, {180, 0}}},
        // The start on a crossing itself.
        {"from a crossing", {100, 0}, {0, 50}, {{100, 0}, {0, 0}, {0, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRoute(streets.ShortestRoute(c.from, c.to), c.route);
    }
}

TEST(StreetNetwork, NoRouteWhereNoStreetJoinsTheEndsOrThereAreNoStreets) {
    EXPECT_TRUE(TwoBlocks().ShortestRoute({50, 0}, {500, 50}).empty());
    EXPECT_TRUE(StreetNetwork().ShortestRoute({0, 0}, {10, 10}).empty());
}

TEST(StreetNetwork, StreetsNamingMissingCrossingsAreLeftOut) {
    const StreetNetwork streets({{0, 0}, {100, 0}}, {{0, 1}, {1, 5}, {-1, 0}, {1, 1}});
    EXPECT_EQ(streets.streets().size(), 1u);
    EXPECT_NEAR(Length(streets.ShortestRoute({0, 10}, {100, 10})), 120.0f, 1e-3f);
}

// The route follows its ends as they move: once the player has walked past the middle of the
// block, the way to the objective turns up the far street instead of the middle one.
TEST(RouteFinder, TheRouteIsFoundAgainWhenTheStartMoves) {
    test::TestWorld world;
    RouteFinder* finder = nullptr;
    SceneObject* start = nullptr;
    SceneObject* end = nullptr;
    world.Build("Route", [&](Scene&) {
        finder = &SceneObject::Create("Routes").AddComponent<RouteFinder>();
        finder->streets = std::make_shared<StreetNetwork>(TwoBlocks());
        start = &SceneObject::Create("Player");
        end = &SceneObject::Create("Objective");
    });
    start->transform().SetPosition({20, 0, 0});
    end->transform().SetPosition({150, 0, 100});
    finder->SetStartPoint(&start->transform());
    finder->SetDestination(&end->transform());
    EXPECT_TRUE(finder->route().empty()) << "nothing shows before the route is started";

    finder->StartRoute();
    ExpectRoute(finder->route(), {{20, 0}, {100, 0}, {100, 100}, {150, 100}});

    start->transform().SetPosition({180, 0, 0});
    world.Step();
    ExpectRoute(finder->route(), {{180, 0}, {200, 0}, {200, 100}, {150, 100}});

    end->transform().SetPosition({100, 0, 50});
    world.Step();
    ExpectRoute(finder->route(), {{180, 0}, {100, 0}, {100, 50}});

    finder->StopRoute();
    world.Step();
    EXPECT_TRUE(finder->route().empty());
    EXPECT_FALSE(finder->showing());
}

}  // namespace
}  // namespace rp
