/*
 * Builds navigation meshes from small hand-made scenes of flat ground and boxes, then checks what
 * the mesh holds and what sampling and path queries answer. Geometry is handed to the navigation
 * service and its tiles are built before the static NavMesh queries run; those take no world and
 * answer from the service in place. Most tests bake into the fixture's world, while those that
 * need other settings, several builds or no service at all make their own. Refusals are checked
 * through the world's log as well as through return values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

class NavMeshBuild : public NavTest {};

TEST_F(NavMeshBuild, GroundBecomesTilesThatSamplingFinds) {
    NavGeometry g;
    AddGround(g, 0, 0, 40, 40);
    Bake(std::move(g));
    EXPECT_GT(nav_.tileCount(), 0);
    EXPECT_EQ(nav_.pendingTiles(), 0);
    EXPECT_TRUE(nav_.HasTileAt({20, 0, 20}));
    EXPECT_FALSE(nav_.HasTileAt({-200, 0, -200}));

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({20, 1.0f, 20}, hit, 2.0f));
    EXPECT_TRUE(hit.hit);
    // The point hangs straight above the ground, so only its height changes: x stays put and the
    // distance is the 1 m drop, give or take the mesh's height error.
    EXPECT_NEAR(hit.position.x, 20, 0.01f);
    EXPECT_NEAR(hit.position.y, 0, 0.25f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.25f);
}

// Sampling measures true distance: Detour searches a box, whose corners are further away.
TEST_F(NavMeshBuild, SamplingHonoursItsDistance) {
    NavGeometry g;
    AddGround(g, 0, 0, 40, 40);
    Bake(std::move(g));
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
    };
    // The ground ends at x = 40 and z = 40. For the point (43, 3, 43) its nearest corner is 3 m
    // away on each axis, within 3.5, but the square root of 27, about 5.2 m, in a straight line.
    const Case cases[] = {
        {{20, 0.5f, 20}, 1.0f, true},   // just above the ground
        {{20, 3.0f, 20}, 2.0f, false},  // too high for the distance
        {{43, 0, 20}, 5.0f, true},      // beside the edge, within reach
        {{43, 0, 20}, 2.0f, false},     // beside the edge, out of reach
        {{43, 3, 43}, 3.5f, false},     // inside the query box, outside the sphere
        {{20, 0, 20}, 0.0f, false},     // no distance at all
        {{20, 0, 20}, NAN, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // query wrote the flag, on a miss as well as on a find.
        hit.hit = !c.found;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance), c.found)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
        EXPECT_EQ(hit.hit, c.found);
        if (c.found) {
            EXPECT_LE(hit.distance, c.maxDistance);
        }
    }
}

TEST_F(NavMeshBuild, RoofsAreLeftOutButPlazasAndRampsAreWalked) {
    NavGeometry g;
    AddGround(g, 0, 0, 60, 60);
    AddBlock(g, 15, 30, 12, 10, 12);    // a building
    AddBlock(g, 45, 30, 12, 0.3f, 12);  // a raised plaza
    g.AddBox(Matrix4x4::TRS({45, 5, 50}, Quaternion::Euler(0, 45, 0), Vector3::one()), {}, {8, 10, 8},
             NavMeshSettings{}.unreachableTopHeight);  // a building turned on the street corner
    // A 12 m ramp at 14 degrees: taller than a roof's limit overall, but its slope meets the ground.
    const float tilt = 14.0f;
    // Half the ramp's length times the sine of its tilt, about 1.45 m. With its centre at that
    // height, one end lies at street level and the other about 2.9 m up.
    const float rise = 6.0f * std::sin(tilt * 3.14159265f / 180.0f);
    g.AddBox(Matrix4x4::TRS({30, rise, 10}, Quaternion::Euler(-tilt, 0, 0), Vector3::one()), {}, {4, 0.4f, 12},
             NavMeshSettings{}.unreachableTopHeight);
    Bake(std::move(g));
    struct Case {
        const char* what;
        Vector3 point;
        bool walkable;
    };
    // The turned building's corner reaches 4 times the square root of 2, about 5.66 m, from its
    // centre, so z = 55 is inside it but would be outside if it stood square. That point is only
    // about 0.5 m from the wall, less than the 0.8 m searched, so the miss also needs the mesh to
    // keep its margin from walls.
    const Case cases[] = {
        {"roof", {15, 10.2f, 30}, false},
        {"plaza", {45, 0.5f, 30}, true},
        {"ramp", {30, rise + 0.4f, 10}, true},
        {"inside the turned building", {45, 0, 50}, false},
        {"inside its corner", {45, 0, 50 + 5.0f}, false},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, 0.8f), c.walkable) << c.what << " at " << hit.position.y;
    }
    // The ground enclosed by a building's walls is no floor: sampling there finds the street.
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({15, 0, 30}, hit, 8.0f));
    // The building is 12 m square, so a point is outside it when the larger of its two offsets
    // from the centre exceeds 6.
    EXPECT_GT(std::max(std::abs(hit.position.x - 15), std::abs(hit.position.z - 30)), 6.0f) << "landed inside";
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({30, 0, 30}, {30, rise + 0.3f, 10}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "the ramp is reached from the street";
}

TEST_F(NavMeshBuild, RemovingGeometryRemovesItsTiles) {
    NavGeometry a, b;
    AddGround(a, 0, 0, 30, 30);
    AddGround(b, 200, 200, 230, 230);
    Bake(std::move(a));
    const std::uint32_t far = Bake(std::move(b));
    const int both = nav_.tileCount();
    ASSERT_TRUE(nav_.HasTileAt({215, 0, 215}));

    EXPECT_TRUE(nav_.RemoveGeometry(far));
    // Asked with no step or wait after the removal, so the tiles must go within the call itself.
    EXPECT_FALSE(nav_.HasTileAt({215, 0, 215})) << "tiles with nothing left go at once";
    EXPECT_TRUE(nav_.HasTileAt({15, 0, 15}));
    EXPECT_LT(nav_.tileCount(), both);
    // The id is spent after the first removal; a second one finds nothing and says so.
    EXPECT_FALSE(nav_.RemoveGeometry(far));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({215, 0, 215}, hit, 2.0f));
}

// This Recast closes passages whose clearance only equals the agent's height; the mesh keeps one
// cell of margin so that a passage a cell over the agent's height stays open.
TEST_F(NavMeshBuild, PassagesOpenOnlyAboveTheAgentsHeight) {
    const float h = Settings().agentHeight;
    struct Case {
        float clearance;
        bool open;
    };
    const Case cases[] = {{h + 0.2f, true}, {h + 1.0f, true}, {h - 0.4f, false}};
    for (const Case& c : cases) {
        // Each clearance gets a fresh world, so no deck from an earlier case remains. The
        // fixture's own mesh stays empty, and the query has to be answered by the service added
        // here.
        TestWorld world;
        NavMeshSettings s = Settings();
        NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
        NavGeometry g;
        AddGround(g, 0, 0, 30, 10);
        // The deck is 0.5 m thick, so raising its centre by 0.25 puts its underside exactly at the
        // clearance. It spans the full width of the ground and 3 m either side of the sampled
        // point, too far for a 0.5 m search to reach open ground.
        g.AddBox(Matrix4x4::identity(), {15, c.clearance + 0.25f, 5}, {6, 0.5f, 10}, 0.0f);  // a low deck
        nav.AddGeometry(std::move(g));
        nav.WaitForBuild();
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition({15, 0.1f, 5}, hit, 0.5f), c.open) << "clearance " << c.clearance;
    }
}

TEST_F(NavMeshBuild, RouteGoesAroundABuilding) {
    NavGeometry g;
    AddGround(g, 0, 0, 60, 60);
    AddBlock(g, 30, 30, 20, 8, 20);
    Bake(std::move(g));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({30, 0, 10}, {30, 0, 50}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start, end and at least one turn between them.
    ASSERT_GE(path.corners.size(), 3u) << "a straight line would cross the building";
    // The straight line is 40 m. Hugging the corners at (20, 20) and (20, 40) gives 14.1 + 20 +
    // 14.1, about 48 m.
    EXPECT_GT(path.length(), 45.0f);
    for (const Vector3& c : path.corners) {
        EXPECT_FALSE(std::abs(c.x - 30) < 10 && std::abs(c.z - 30) < 10) << "corner inside the building";
    }
    EXPECT_NEAR(path.corners.back().z, 50, 0.1f);
}

TEST_F(NavMeshBuild, RouteToAnIslandIsPartial) {
    NavGeometry g;
    AddGround(g, 0, 0, 30, 30);
    AddGround(g, 60, 0, 90, 30);
    Bake(std::move(g));
    NavMeshPath path;
    // A partial route still counts as success: it stops at the edge of the first island, near x =
    // 30, so callers must read the status to know whether the goal is reached.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 15}, {75, 0, 15}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 31.0f);
    // The same path object still holds the partial route, so this also shows that a failed query
    // clears old corners.
    EXPECT_FALSE(NavMesh::CalculatePath({5, 0, 15}, {500, 0, 15}, path)) << "end far from any mesh";
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshBuild, BrokenTrianglesAreLeftOutWithAWarning) {
    NavGeometry g;
    AddGround(g, 0, 0, 20, 20);
    // Indices count from the start of the whole vertex list, so the new triangles are offset by
    // the vertices the ground already added.
    const int base = static_cast<int>(g.vertices.size());
    g.vertices.insert(g.vertices.end(),
                      {{0, 0, 0}, {NAN, 0, 0}, {0, 0, 1}, {-1e7f, 0, -1e7f}, {1e7f, 0, -1e7f}, {0, 0, 1e7f}});
    g.indices.insert(g.indices.end(), {base, base + 1, base + 2,        // a corner that is not a number
                                       base, base + 2, base + 99,       // an index past the vertices
                                       base + 3, base + 4, base + 5});  // a continent
    Bake(std::move(g));
    EXPECT_TRUE(world_.LogContains("3 triangles left out"));
    EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, *std::make_unique<NavMeshHit>(), 1.0f)) << "the rest is built";
}

TEST(NavMeshBudget, TilesPastTheBudgetAreRefusedWithOneLine) {
    TestWorld world;
    NavMeshSettings s;
    s.collectSceneGeometry = false;
    s.maxTiles = 4;
    NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
    NavGeometry g;
    // A hundred patches side by side cover 100 m by 100 m, far more than four tiles can hold.
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) AddGround(g, 10.0f * x, 10.0f * z, 10.0f * x + 10, 10.0f * z + 10);
    }
    nav.AddGeometry(std::move(g));
    nav.WaitForBuild();
    EXPECT_EQ(nav.tileCount(), 4);
    int lines = 0;
    // Counts the matching lines, because a message for each refused tile would flood the log.
    for (const std::string& line : world.log()) lines += line.find("refused") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

// With a million tiles a tile may hold only four polygons; more would corrupt references.
TEST(NavMeshBudget, TilesWithMorePolygonsThanReferencesHoldAreRefused) {
    TestWorld world;
    NavMeshSettings s;
    s.collectSceneGeometry = false;
    s.maxTiles = 1 << 20;
    NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
    NavGeometry g;
    AddGround(g, 0, 0, 19, 19);
    // The holes left by two buildings cut the ground into more than four convex polygons. Such a
    // tile is refused whole, not cut down to fit, hence the count of zero.
    AddBlock(g, 9, 9, 3, 5, 3);
    AddBlock(g, 4, 14, 2, 5, 2);
    nav.AddGeometry(std::move(g));
    nav.WaitForBuild();
    EXPECT_TRUE(world.LogContains("too many polygons for one tile"));
    EXPECT_EQ(nav.tileCount(), 0);
}

TEST(NavMeshService, QueriesAnswerNoWithoutTheService) {
    TestWorld world;
    NavMeshHit hit;
    // The hit and the path below are filled with stale results first, to show that a query without
    // a service resets them and does not merely return false.
    hit.hit = true;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100.0f));
    EXPECT_FALSE(hit.hit);
    NavMeshPath path;
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshService, BadSettingsDisableItWithOneClearLine) {
    TestWorld world;
    NavMeshSettings s;
    // Not a power of two; the nearest are 512 and 1024.
    s.maxTiles = 1000;
    NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(s);
    EXPECT_FALSE(nav.valid());
    EXPECT_TRUE(world.LogContains("maxTiles must be a power of two"));
    NavGeometry g;
    AddGround(g, 0, 0, 10, 10);
    // A disabled service takes no geometry and returns 0 in place of an id, and stepping the world
    // afterwards must still build nothing.
    EXPECT_EQ(nav.AddGeometry(std::move(g)), 0u);
    world.Step();
    EXPECT_EQ(nav.tileCount(), 0);
}

}  // namespace
}  // namespace rp::test
