/*
 * Builds single districts of a generated city into a test world and compares the scene objects
 * with the layout they came from. Markers are matched by kind and index, colliders are probed with
 * rays and spheres, and walkability is asked of the navigation mesh. The layout is city-wide: a
 * district holds only indices into the city's lists, so the tests look up each item there.
 * Services are added before the district is built, and the navigation test waits for the mesh
 * before it queries it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/city/CityGenerator.h"
#include "content/city/CityLayers.h"
#include "content/city/CityMarker.h"
#include "content/city/DistrictBuilder.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshPath.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Builds the district under the player's spawn afresh for each test, so it is also the one
// district sure to hold the PlayerSpawn marker. The layout comes from default settings and is
// ready before SetUp runs, because members are initialised first.
class DistrictBuild : public ::testing::Test {
protected:
    void SetUp() override {
        world.engine().AddService<PhysicsWorld>();
        index = city.DistrictAt(city.playerSpawn.position);
        // A fatal failure here ends SetUp before a negative index can subscript the districts, and
        // the test body is then not run.
        ASSERT_GE(index, 0);
        world.Build(city.districts[index].name, [&](Scene& s) { BuildDistrict(s, city, index); });
    }

    std::map<CityMarkerKind, std::vector<CityMarker*>> MarkersByKind() {
        std::map<CityMarkerKind, std::vector<CityMarker*>> byKind;
        for (CityMarker* m : FindObjectsOfType<CityMarker>()) byKind[m->kind()].push_back(m);
        return byKind;
    }

    // The height of the first solid thing straight below `p`, or NaN.
    static float GroundBelow(float x, float z) {
        // Triggers are ignored, since the spheres on waypoints and traffic nodes would otherwise
        // stop the ray above the ground. It starts at 500 and is 1000 long, so it reaches down to
        // -500. A miss gives NaN, which fails every EXPECT_NEAR whatever the expected height.
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3{x, 500.0f, z}, Vector3::down(), hit, 1000.0f,
                                            LayerMask::Everything(), QueryTriggerInteraction::Ignore);
        return found ? hit.point.y : std::nanf("");
    }

    test::TestWorld world;
    CityLayout city = CityGenerator::Generate({});
    int index = -1;
};

TEST_F(DistrictBuild, MarkersMatchTheLayoutByKindNameAndPlace) {
    const District& d = city.districts[index];
    auto byKind = MarkersByKind();
    std::size_t waypoints = 0;
    // Points and nodes have a marker each besides the one of their group or path, so the totals
    // are summed over the district's own groups and paths.
    for (int g : d.waypointGroups) waypoints += city.waypointGroups[g].points.size();
    std::size_t nodes = 0;
    for (int p : d.trafficPaths) nodes += city.trafficPaths[p].nodes.size();
    EXPECT_EQ(byKind[CityMarkerKind::WaypointGroup].size(), d.waypointGroups.size());
    EXPECT_EQ(byKind[CityMarkerKind::Waypoint].size(), waypoints);
    EXPECT_EQ(byKind[CityMarkerKind::TrafficPath].size(), d.trafficPaths.size());
    EXPECT_EQ(byKind[CityMarkerKind::TrafficNode].size(), nodes);
    EXPECT_EQ(byKind[CityMarkerKind::Junction].size(), d.junctions.size());
    EXPECT_EQ(byKind[CityMarkerKind::ParkingSpot].size(), d.parkingSpots.size());
    EXPECT_EQ(byKind[CityMarkerKind::RunPoint].size(), d.runPoints.size());
    EXPECT_EQ(byKind[CityMarkerKind::MissionSpot].size(), d.missionSpots.size());
    ASSERT_EQ(byKind[CityMarkerKind::PlayerSpawn].size(), 1u);
    EXPECT_EQ(byKind[CityMarkerKind::PlayerSpawn][0]->gameObject().name(), "PlayerSpawn");

    // A traffic path's children run "1" ... "2", in order along the street, on the node layer.
    for (CityMarker* path : byKind[CityMarkerKind::TrafficPath]) {
        const Transform& t = path->gameObject().transform();
        // A marker's index counts in the city's list, not in the district's, so it can be used
        // here directly.
        const TrafficPath& data = city.trafficPaths[path->index()];
        ASSERT_EQ(t.childCount(), static_cast<int>(data.nodes.size()));
        EXPECT_EQ(t.GetChild(0)->gameObject().name(), "1");
        EXPECT_EQ(t.GetChild(t.childCount() - 1)->gameObject().name(), "2");
        for (int k = 0; k < t.childCount(); ++k) {
            SceneObject& node = t.GetChild(k)->gameObject();
            EXPECT_EQ(node.layer(), CityLayers::TrafficNode);
            EXPECT_LT(Vector3::Distance(node.transform().position(), city.trafficNodes[data.nodes[k]].position), 1e-3f);
            ASSERT_NE(node.GetComponent<SphereCollider>(), nullptr);
            EXPECT_TRUE(node.GetComponent<SphereCollider>()->isTrigger());
        }
    }
    // Waypoint groups keep the walking order as child order, each point a spawn trigger.
    for (CityMarker* group : byKind[CityMarkerKind::WaypointGroup]) {
        const Transform& t = group->gameObject().transform();
        const WaypointGroup& data = city.waypointGroups[group->index()];
        EXPECT_EQ(group->gameObject().name(), data.name);
        ASSERT_EQ(t.childCount(), static_cast<int>(data.points.size()));
        for (int k = 0; k < t.childCount(); ++k) {
            EXPECT_LT(Vector3::Distance(t.GetChild(k)->position(), data.points[k]), 1e-3f);
            EXPECT_EQ(t.GetChild(k)->gameObject().layer(), CityLayers::Waypoint);
        }
    }
}

TEST_F(DistrictBuild, SceneryIsMergedIntoAFewMeshes) {
    const auto renderers = FindObjectsOfType<MeshRenderer>();
    EXPECT_GE(renderers.size(), 2u);
    // The upper limit guards the merging: one renderer per building or tree would soon exceed
    // four.
    EXPECT_LE(renderers.size(), 4u);
    for (MeshRenderer* r : renderers) {
        ASSERT_NE(r->mesh(), nullptr);
        EXPECT_FALSE(r->mesh()->empty()) << r->mesh()->name();
    }
}

TEST_F(DistrictBuild, CollidersHoldUpStreetsSidewalksBuildingsAndRamps) {
    const District& d = city.districts[index];
    const float kerb = city.settings.kerbHeight;
    // The streets lie at 0, the sidewalks and lots a kerb higher.
    EXPECT_NEAR(GroundBelow(city.segments[d.segments.front()].from.x + 1.0f, city.segments[d.segments.front()].from.z),
                0.0f, 1e-3f);
    // The spawn lies on a sidewalk, so the surface below it is one kerb above the street.
    EXPECT_NEAR(GroundBelow(city.playerSpawn.position.x, city.playerSpawn.position.z), kerb, 1e-3f);
    // Each building stops a ray at its roof.
    for (int bi : d.buildings) {
        const Building& b = city.buildings[bi];
        const Vector3 c = b.footprint.center();
        // Buildings stand on the raised lots, so a roof is at kerb plus height, not at height
        // alone.
        EXPECT_NEAR(GroundBelow(c.x, c.z), kerb + b.height, 1e-2f) << "building " << bi;
    }
    // Every marker stands over something solid within the traffic placer's 5 m ray.
    for (CityMarker* m : FindObjectsOfType<CityMarker>()) {
        const Vector3 p = m->gameObject().transform().position();
        RaycastHit hit;
        // The ray starts 0.1 m above the marker, so that one lying right on a surface still has
        // that surface below it. Of the 5 m, 4.9 m are left beneath the marker.
        EXPECT_TRUE(Physics::Raycast(p + Vector3{0, 0.1f, 0}, Vector3::down(), hit, 5.0f, LayerMask::Everything(),
                                     QueryTriggerInteraction::Ignore))
            << m->gameObject().name();
    }
}

TEST(DistrictTrees, CrownsStopTheCameraAndLeaveRoomToWalkBeneath) {
    test::TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    const CityLayout city = CityGenerator::Generate({});
    // Not every district need have trees, so the first one that does is taken; the check after the
    // loop keeps the index in range.
    int index = 0;
    while (index < static_cast<int>(city.districts.size()) && city.districts[index].trees.empty()) ++index;
    ASSERT_LT(index, static_cast<int>(city.districts.size())) << "no district has trees";
    world.Build(city.districts[index].name, [&](Scene& s) { BuildDistrict(s, city, index); });

    for (int ti : city.districts[index].trees) {
        const Tree& t = city.trees[ti];
        SCOPED_TRACE("tree " + std::to_string(ti));
        // Half way up the crown, a camera's sphere backing toward the tree stops at its leaves.
        const Vector3 crown = t.position + Vector3{0, t.height * 0.7f, 0};
        RaycastHit hit;
        // The sphere starts 6 m to the side of the tree and may travel 6 m, which would bring its
        // centre to the trunk's axis. A tree without a crown collider would therefore let it
        // through to the trunk, and the distance check below would fail.
        ASSERT_TRUE(Physics::SphereCast(crown + Vector3{6, 0, 0}, 0.2f, Vector3::left(), hit, 6.0f,
                                        LayerMask::Everything(), QueryTriggerInteraction::Ignore));
        EXPECT_GT(hit.point.x, t.position.x + 0.3f) << "stopped by the crown, not the trunk";
        // Beside the trunk, under the crown, a standing player's head is clear.
        EXPECT_FALSE(Physics::CheckSphere(t.position + Vector3{0.7f, 1.6f, 0}, 0.28f, LayerMask::Everything(),
                                          QueryTriggerInteraction::Ignore));
    }
}

TEST(DistrictRamps, RampRisesFromItsFootToItsLip) {
    test::TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    const CityLayout city = CityGenerator::Generate({});
    const Ramp& ramp = city.ramps.front();
    const int index = city.DistrictAt(ramp.position);
    world.Build(city.districts[index].name, [&](Scene& s) { BuildDistrict(s, city, index); });
    // Yaw is in degrees and turns from +z towards +x: 0 gives forward (0, 0, 1) and 90 gives (1,
    // 0, 0).
    const float rad = ramp.yaw * 3.14159265f / 180.0f;
    const Vector3 forward{std::sin(rad), 0, std::cos(rad)};
    // The samples are fractions of the ramp's length and stop at 0.9, short of the lip, where a
    // ray could pass the edge. The slope is even, so at 0.5 the surface must be half the ramp's
    // height above its foot.
    for (float t : {0.25f, 0.5f, 0.9f}) {
        const Vector3 p = ramp.position + forward * (ramp.length * t);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p + Vector3{0, 10, 0}, Vector3::down(), hit, 20.0f, LayerMask::Everything(),
                                     QueryTriggerInteraction::Ignore));
        EXPECT_NEAR(hit.point.y, ramp.position.y + ramp.height * t, 0.05f) << t;
    }
}

// True if the navigation mesh has a point within 0.5 m of p. Points on the ground thus need not
// match the mesh's height exactly, while a roof counts as unwalkable only if no mesh comes that
// near it.
bool Walkable(const Vector3& p) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(p, hit, 0.5f);
}

TEST(DistrictNavigation, SidewalksAndCrossingsAreWalkableRoofsAreNot) {
    test::TestWorld world;
    world.engine().AddService<PhysicsWorld>();
    NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>();
    const CityLayout city = CityGenerator::Generate({});
    // A district two blocks wide each way has a street inside it to cross; one with a podium
    // building shows that ledges are kept off the mesh as well as roofs.
    int index = -1;
    // The outer loop ends once a district is found. The inner one may run on over its other
    // buildings, but can only set the same index again.
    for (int i = 0; i < static_cast<int>(city.districts.size()) && index < 0; ++i) {
        const District& candidate = city.districts[i];
        if (candidate.blocks.size() < 4) continue;
        for (int bi : candidate.buildings) {
            if (city.buildings[bi].podiumHeight > 0.0f) index = i;
        }
    }
    ASSERT_GE(index, 0) << "the default city has a podium building in a 2 x 2 district";
    const District& d = city.districts[index];
    world.Build(d.name, [&](Scene& s) { BuildDistrict(s, city, index); });
    // The order matters: build the district, step the world once, then wait for the mesh. The
    // queries below are made only when that build is done.
    world.Step();
    nav.WaitForBuild();

    const WaypointGroup& g = city.waypointGroups[d.waypointGroups.front()];
    for (const Vector3& p : g.points) EXPECT_TRUE(Walkable(p)) << g.name;
    NavMeshPath round;
    // The group's points form a round, so the middle index lies about opposite the first: of 8
    // points, it is number 4 counted from 0. The status is checked besides the return value, so
    // that a route which stops short does not pass.
    ASSERT_TRUE(NavMesh::CalculatePath(g.points.front(), g.points[g.points.size() / 2], round));
    EXPECT_EQ(round.status, NavMeshPathStatus::PathComplete) << "half way round " << g.name;

    // Down the kerb, over a crossing and up onto the sidewalk across the street.
    const float reach = city.settings.sidewalkWidth * 0.5f;
    int crossed = 0;
    for (int ci : d.crossings) {
        const Crossing& c = city.crossings[ci];
        const bool alongX = city.segments[c.segment].alongX;
        // A street along x is crossed in z, and the other way round. Both ends lie in the middle
        // of a sidewalk: with a crossing from z 20 to 32 and sidewalks 4 wide, reach is 2 and the
        // ends are at z 18 and 34.
        const Vector3 a = alongX ? Vector3{c.center.x, city.settings.kerbHeight, c.area.minZ - reach}
                                 : Vector3{c.area.minX - reach, city.settings.kerbHeight, c.center.z};
        const Vector3 b = alongX ? Vector3{c.center.x, city.settings.kerbHeight, c.area.maxZ + reach}
                                 : Vector3{c.area.maxX + reach, city.settings.kerbHeight, c.center.z};
        // A crossing on the district's edge may have its far sidewalk in a neighbour, which is not
        // built here, so no path could be complete.
        if (!d.bounds.Contains(a) || !d.bounds.Contains(b)) continue;
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(a, b, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "crossing " << ci;
        ++crossed;
    }
    // Without this the test would pass even if every crossing had been skipped.
    EXPECT_GT(crossed, 0);

    for (int bi : d.buildings) {
        const Building& b = city.buildings[bi];
        EXPECT_FALSE(Walkable(b.footprint.center(city.settings.kerbHeight + b.height))) << "roof of " << bi;
        if (b.podiumHeight > 0.0f) {
            // A spot 1 m in from the footprint's low corner on both axes, at podium height instead
            // of roof height.
            const Vector3 ledge{b.footprint.minX + 1.0f, city.settings.kerbHeight + b.podiumHeight,
                                b.footprint.minZ + 1.0f};
            EXPECT_FALSE(Walkable(ledge)) << "podium of " << bi;
        }
    }
}

TEST(DistrictBuildErrors, AnUnknownDistrictIsReportedAndBuildsNothing) {
    test::TestWorld world;
    const CityLayout city = CityGenerator::Generate({});
    // The count of districts is the first index past the end. The builder has to log this and
    // return, leaving a scene without markers.
    world.Build("Nowhere", [&](Scene& s) { BuildDistrict(s, city, static_cast<int>(city.districts.size())); });
    EXPECT_TRUE(world.LogContains("does not exist"));
    EXPECT_TRUE(FindObjectsOfType<CityMarker>().empty());
}

}  // namespace
}  // namespace rp
