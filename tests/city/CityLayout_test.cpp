/*
 * Generates cities with CityGenerator and checks the resulting layout as plain data: roads,
 * buildings, parking, traffic graph, sidewalks, districts and pickups. The parameterised tests
 * build a fresh city per test from one settings variant and check rules that hold whatever the
 * settings, so expected values are worked out from those settings. The pickup test crosses the
 * same variants with several seeds. The determinism tests compare whole cities by hash and then by
 * selected fields, and the lookup test asks which district owns a point. An ASSERT generally comes
 * before code that indexes by a checked value or would pass on an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <set>

#include "content/city/CityGenerator.h"

namespace rp {
namespace {

// Variations that stress different parts of the layout: narrow and wide streets, no parking,
// small and large blocks, one district and many.
struct Variant {
    // Becomes part of the test name, with each character that is not a letter or digit turned into
    // an underscore, so two variants must still differ after that replacement.
    const char* name;
    CitySettings settings;
};

// Settings left unset keep the CitySettings defaults. The list feeds both the parameterised suite
// and the pickup test, which replaces each variant's seed with its own, so a variant added here
// runs in both.
std::vector<Variant> Variants() {
    std::vector<Variant> v;
    v.push_back({"defaults", {}});
    CitySettings wide;
    wide.lanesPerDirection = 3;
    wide.laneWidth = 3.0f;
    wide.seed = 7;
    v.push_back({"three lanes each way", wide});
    CitySettings noParking;
    // A zero width takes the other branch in the parking test, which then demands an empty list of
    // spots, and in the mission test, which then asks for no vehicle spot.
    noParking.parkingWidth = 0.0f;
    noParking.districtsPerSide = 3;
    noParking.seed = 99;
    v.push_back({"no parking, 3 x 3 districts", noParking});
    CitySettings small;
    small.blockSize = 40.0f;
    small.sidewalkWidth = 2.0f;
    small.districtsPerSide = 8;
    small.seed = 12345;
    v.push_back({"small blocks, 8 x 8 districts", small});
    CitySettings big;
    big.blockSize = 250.0f;
    big.citySize = 900.0f;
    big.districtsPerSide = 1;
    // With equal limits, the height checks leave exactly 30 as the one value that passes.
    big.buildingMinHeight = big.buildingMaxHeight = 30.0f;
    v.push_back({"big blocks, one district, fixed height", big});
    return v;
}

class CityLayoutInvariants : public ::testing::TestWithParam<Variant> {
protected:
    // Each test of each variant generates its own city, so nothing one test does to the layout can
    // reach another.
    void SetUp() override { city = CityGenerator::Generate(GetParam().settings); }
    CityLayout city;
};

// Distance on the ground plan from a point to the nearest part of the rectangle, zero inside it;
// height is ignored. On each axis at most one of the two differences is positive, and the 0 in the
// middle covers a point between the edges. For a rectangle from 0 to 10 on both axes and a point
// at x 13, z -4, dx is 3 and dz is 4, so the result is 5.
float DistanceToRect(const Vector3& p, const CityRect& r) {
    const float dx = std::max({r.minX - p.x, 0.0f, p.x - r.maxX});
    const float dz = std::max({r.minZ - p.z, 0.0f, p.z - r.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

// Tests the whole footprint against the road surfaces, so a building that merely pokes a corner
// into a street is caught, which a test of its centre would miss.
bool OnAnyRoad(const CityLayout& c, const CityRect& r) {
    for (const CitySurface& s : c.surfaces) {
        if (s.kind == SurfaceKind::Road && s.area.Overlaps(r)) return true;
    }
    return false;
}

TEST_P(CityLayoutInvariants, CityIsAtLeastAsLargeAsAskedAndSquare) {
    // The city may come out larger than asked but not smaller, so this is a lower bound, not an
    // equality.
    EXPECT_GE(city.bounds.width(), GetParam().settings.citySize);
    EXPECT_FLOAT_EQ(city.bounds.width(), city.bounds.depth());
    EXPECT_EQ(city.blocks.size(), static_cast<std::size_t>(city.blocksPerSide * city.blocksPerSide));
}

TEST_P(CityLayoutInvariants, BuildingsStandInsideTheirLotsOffTheRoadsAndApart) {
    const CitySettings& s = GetParam().settings;
    // Without buildings the loop below would check nothing and the test would pass.
    ASSERT_FALSE(city.buildings.empty());
    for (std::size_t i = 0; i < city.buildings.size(); ++i) {
        const Building& b = city.buildings[i];
        // The block number is an index on the next line, so a negative one has to end the test
        // here.
        ASSERT_GE(b.block, 0);
        const Block& block = city.blocks[b.block];
        EXPECT_EQ(block.kind, BlockKind::Buildings);
        EXPECT_TRUE(block.lot.Encloses(b.footprint)) << "building " << i;
        EXPECT_FALSE(b.footprint.empty());
        EXPECT_FALSE(OnAnyRoad(city, b.footprint)) << "building " << i;
        EXPECT_GE(b.height, s.buildingMinHeight);
        EXPECT_LE(b.height, s.buildingMaxHeight);
        // The tower is the part above the podium. It may be as wide as the footprint but must not
        // overhang it, and the podium must end below the roof so that some tower is left.
        EXPECT_TRUE(b.footprint.Encloses(b.tower()));
        EXPECT_FALSE(b.tower().empty());
        EXPECT_LT(b.podiumHeight, b.height);
        // Starting at i + 1 compares each pair once and keeps a building from being tested against
        // itself.
        for (std::size_t j = i + 1; j < city.buildings.size(); ++j) {
            EXPECT_FALSE(b.footprint.Overlaps(city.buildings[j].footprint)) << i << " and " << j;
        }
    }
}

TEST_P(CityLayoutInvariants, OneParkAndOnePlazaWithTheRampsOnIt) {
    // One block cannot have both kinds, so equal indices would make one of the next two checks
    // fail in a less telling way.
    ASSERT_NE(city.parkBlock, city.plazaBlock);
    EXPECT_EQ(city.blocks[city.parkBlock].kind, BlockKind::Park);
    EXPECT_EQ(city.blocks[city.plazaBlock].kind, BlockKind::Plaza);
    EXPECT_FALSE(city.trees.empty());
    for (const Tree& t : city.trees) EXPECT_TRUE(city.blocks[city.parkBlock].lot.Contains(t.position));
    ASSERT_EQ(city.ramps.size(), 2u);
    const CityRect& plaza = city.blocks[city.plazaBlock].lot;
    for (const Ramp& r : city.ramps) {
        // Yaw is in degrees, and yaw 0 faces +Z. The lip lies one ramp length ahead of the
        // position: at yaw 90 the sine is 1 and the cosine 0, so a ramp of length 6 ends 6 further
        // along +X.
        const float rad = r.yaw * 3.14159265f / 180.0f;
        const Vector3 lip = r.position + Vector3{std::sin(rad), 0, std::cos(rad)} * r.length;
        EXPECT_TRUE(plaza.Contains(r.position));
        EXPECT_TRUE(plaza.Contains(lip));
        EXPECT_TRUE(plaza.Contains(r.triggerCenter));
    }
}

TEST_P(CityLayoutInvariants, EveryTrafficNodeReachesEveryOther) {
    const std::size_t n = city.trafficNodes.size();
    ASSERT_GT(n, 0u);
    // The same links stored twice, once as they run and once reversed. Walking the reversed lists
    // from node 0 finds the nodes that can reach node 0 along the real direction.
    std::vector<std::vector<int>> forward(n), backward(n);
    for (const TrafficLink& l : city.trafficLinks) {
        forward[l.from].push_back(l.to);
        backward[l.to].push_back(l.from);
    }
    // Strongly connected: node 0 reaches all, and all reach node 0.
    for (const auto* graph : {&forward, &backward}) {
        // Breadth-first search from node 0. Together the two passes are enough for any pair: a car
        // at A can drive to node 0 and from there to B. Checking each pair on its own would need a
        // search per node.
        std::vector<bool> seen(n, false);
        std::queue<int> open;
        open.push(0);
        seen[0] = true;
        while (!open.empty()) {
            const int at = open.front();
            open.pop();
            for (int to : (*graph)[at]) {
                if (!seen[to]) {
                    // Marked when queued, not when taken out, so a node with several incoming
                    // links enters the queue once and cycles end.
                    seen[to] = true;
                    open.push(to);
                }
            }
        }
        // A failure in the first pass means node 0 cannot get to node i; in the second, that node
        // i cannot get to node 0.
        for (std::size_t i = 0; i < n; ++i) EXPECT_TRUE(seen[i]) << city.trafficNodes[i].name << " of node " << i;
    }
}

TEST_P(CityLayoutInvariants, TrafficPathsEndInNodesNamedOneAndTwoAtTheirJunctions) {
    for (const TrafficPath& p : city.trafficPaths) {
        // With two nodes or more, the first and last are different nodes, as the checks on both
        // ends assume.
        ASSERT_GE(p.nodes.size(), 2u);
        const TrafficNode& first = city.trafficNodes[p.nodes.front()];
        const TrafficNode& last = city.trafficNodes[p.nodes.back()];
        EXPECT_EQ(first.name, "1");
        EXPECT_EQ(last.name, "2");
        EXPECT_EQ(first.junction, p.junctionFrom);
        EXPECT_EQ(last.junction, p.junctionTo);
        // A node finds its junction controller within 8 m, and must not find the far one.
        for (const auto& [node, own, far] :
             {std::tuple{&first, p.junctionFrom, p.junctionTo}, std::tuple{&last, p.junctionTo, p.junctionFrom}}) {
            // The loop treats both ends alike: own is the junction this end belongs to, far the
            // one at the other end of the path.
            const Junction& j = city.junctions[own];
            // The junction is a square of side size around its centre, so the distance below is
            // measured from its edge. With size 20, a node 15 from the centre along one axis is 5
            // from the box.
            const CityRect box{j.center.x - j.size / 2, j.center.z - j.size / 2, j.center.x + j.size / 2,
                               j.center.z + j.size / 2};
            EXPECT_LT(DistanceToRect(node->position, box), 8.0f);
            const Junction& o = city.junctions[far];
            const CityRect farBox{o.center.x - o.size / 2, o.center.z - o.size / 2, o.center.x + o.size / 2,
                                  o.center.z + o.size / 2};
            EXPECT_GT(DistanceToRect(node->position, farBox), 8.0f);
            const auto& ends = j.endNodes;
            // The end node list holds indices, while node is a pointer into the trafficNodes
            // vector, so subtracting the start of the vector gives the index to look for.
            EXPECT_NE(std::find(ends.begin(), ends.end(), node - city.trafficNodes.data()), ends.end());
        }
        // Covers the inner nodes, whose links must match the order in the path. For four nodes k
        // is 1 and 2; for two nodes there are none. Writing k + 1 < size avoids subtracting from
        // an unsigned size. The first and last nodes are left out because they have a neighbour on
        // one side only within the path.
        for (std::size_t k = 1; k + 1 < p.nodes.size(); ++k) {
            const TrafficNode& mid = city.trafficNodes[p.nodes[k]];
            EXPECT_EQ(mid.previous, p.nodes[k - 1]);
            EXPECT_EQ(mid.next, p.nodes[k + 1]);
        }
        // Nodes hover over the road, so a short ray down finds the street.
        for (int id : p.nodes) {
            EXPECT_TRUE(city.segments[p.segment].area.Contains(city.trafficNodes[id].position));
            EXPECT_GT(city.trafficNodes[id].position.y, 0.0f);
            EXPECT_LT(city.trafficNodes[id].position.y, 5.0f);
        }
    }
}

TEST_P(CityLayoutInvariants, LanesRunInsideTheDrivingPartOfTheirStreet) {
    const CitySettings& s = GetParam().settings;
    // Two directions per street segment: with three lanes each way, a segment has six lanes.
    EXPECT_EQ(city.lanes.size(), city.segments.size() * 2 * s.lanesPerDirection);
    for (const Lane& lane : city.lanes) {
        const RoadSegment& seg = city.segments[lane.segment];
        const Vector3 centre = (seg.from + seg.to) * 0.5f;
        for (const Vector3& p : {lane.start, lane.end}) {
            // Sideways distance from the street's centre line. A street along X is crossed in Z,
            // and the other way round.
            const float side = seg.alongX ? std::fabs(p.z - centre.z) : std::fabs(p.x - centre.x);
            // Half the width of the driving part, without the parking strip: three lanes of 3.0
            // give 9.0.
            EXPECT_LE(side, s.lanesPerDirection * s.laneWidth);
        }
        // Traffic keeps to the right.
        const Vector3 travel = lane.end - lane.start;
        // Travel turned a quarter to the right, seen from above: travel (0, 0, 1) gives (1, 0, 0),
        // and travel (1, 0, 0) gives (0, 0, -1). It is not normalised because only the sign of the
        // dot product matters. The part of the offset that runs along the street is at right
        // angles to this vector and adds nothing, so any point of the lane would do. A lane on the
        // centre line gives 0 and fails.
        const Vector3 right{travel.z, 0, -travel.x};
        EXPECT_GT(Vector3::Dot(lane.start - (seg.from + seg.to) * 0.5f, right), 0.0f);
    }
}

TEST_P(CityLayoutInvariants, SidewalkWaypointGroupsAreClosedLoopsOnTheSidewalk) {
    const CitySettings& s = GetParam().settings;
    ASSERT_EQ(city.waypointGroups.size(), city.blocks.size());
    for (const WaypointGroup& g : city.waypointGroups) {
        const Block& block = city.blocks[g.block];
        // A loop around a rectangular block needs at least its four corners.
        ASSERT_GE(g.points.size(), 4u) << g.name;
        double twiceArea = 0.0;
        for (std::size_t i = 0; i < g.points.size(); ++i) {
            const Vector3& a = g.points[i];
            // The index wraps, so the last point is paired with the first and the closing step is
            // checked like the others.
            const Vector3& b = g.points[(i + 1) % g.points.size()];
            EXPECT_TRUE(block.area.Contains(a)) << g.name;
            // Inside the block's area but outside its lot leaves just the sidewalk strip around
            // the lot.
            EXPECT_FALSE(block.lot.Contains(a)) << g.name;
            const float step = Vector3::Distance(a, b);
            // The lower limit catches doubled points, including a last point that repeats the
            // first. The upper one lets a side that is no whole multiple of the spacing stretch
            // its steps by up to half.
            EXPECT_GT(step, 0.5f) << g.name;
            EXPECT_LE(step, s.waypointSpacing * 1.5f) << g.name;
            // One term of the shoelace sum, in double because large products nearly cancel. For a
            // square of side 10 with a corner at the origin the four terms are 0, 100, 100 and 0,
            // and half of 200 is the area, 100.
            twiceArea += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
        }
        // Winding once around the block's ring, one way: the shoelace area is the ring's area.
        const CityRect ring = block.area.Inset(s.sidewalkWidth * 0.5f);
        EXPECT_NEAR(std::fabs(twiceArea) * 0.5, ring.area(), ring.area() * 1e-3) << g.name;
    }
}

TEST_P(CityLayoutInvariants, ParkingSpotsLieInTheKerbsideStripClearOfCrossings) {
    const CitySettings& s = GetParam().settings;
    if (s.parkingWidth == 0.0f) {
        EXPECT_TRUE(city.parkingSpots.empty());
        return;
    }
    ASSERT_FALSE(city.parkingSpots.empty());
    bool sawBike = false;
    for (const ParkingSpot& p : city.parkingSpots) {
        const RoadSegment& seg = city.segments[p.segment];
        EXPECT_TRUE(seg.area.Contains(p.position));
        const Vector3 centre = (seg.from + seg.to) * 0.5f;
        const float side = seg.alongX ? std::fabs(p.position.z - centre.z) : std::fabs(p.position.x - centre.x);
        // The spot's centre must lie beyond the outermost lane and not past the kerb: with three
        // lanes of 3.0, between 9.0 and 9.0 plus the parking width.
        EXPECT_GE(side, s.lanesPerDirection * s.laneWidth);
        EXPECT_LE(side, s.lanesPerDirection * s.laneWidth + s.parkingWidth);
        // Parked facing along the street.
        const float yaw = std::fmod(p.yaw + 360.0f, 180.0f);
        EXPECT_NEAR(yaw, seg.alongX ? 90.0f : 0.0f, 0.01f);
        for (const Crossing& c : city.crossings) {
            if (c.segment == p.segment) {
                // The spot's length runs along the street, so half of it is how far a parked
                // vehicle reaches from the centre towards a crossing.
                EXPECT_GT(DistanceToRect(p.position, c.area), p.length * 0.5f);
            }
        }
        sawBike |= p.kind == ParkingKind::Motorbike;
    }
    // Asked of the city as a whole, so a single motorbike spot anywhere is enough.
    EXPECT_TRUE(sawBike);
}

TEST_P(CityLayoutInvariants, LightsSignalsAndSpawnStandOnSidewalks) {
    auto onSidewalk = [&](const Vector3& p) {
        for (const CitySurface& s : city.surfaces) {
            if (s.kind == SurfaceKind::Sidewalk && s.area.Contains(p)) return true;
        }
        return false;
    };
    ASSERT_FALSE(city.lights.empty());
    for (const StreetLight& l : city.lights) EXPECT_TRUE(onSidewalk(l.position));
    EXPECT_TRUE(onSidewalk(city.playerSpawn.position));
    // Sidewalk surfaces are matched on the ground plan, so the height needs its own check: the
    // player must start on top of the kerb, not at road level.
    EXPECT_FLOAT_EQ(city.playerSpawn.position.y, GetParam().settings.kerbHeight);

    // One signal for every street end arriving at a junction, on the arriving traffic's right.
    std::vector<int> signalsPerNode(city.trafficNodes.size(), 0);
    for (const TrafficSignal& l : city.trafficLights) {
        ++signalsPerNode[l.node];
        EXPECT_TRUE(onSidewalk(l.position));
        // Points from the end node to the junction's centre, the way arriving traffic drives. The
        // line below turns it to the right, as in the lane test.
        const Vector3 arriving = city.junctions[l.junction].center - city.trafficNodes[l.node].position;
        const Vector3 right{arriving.z, 0, -arriving.x};
        EXPECT_GT(Vector3::Dot(l.position - city.trafficNodes[l.node].position, right), 0.0f);
    }
    for (std::size_t i = 0; i < city.trafficNodes.size(); ++i) {
        // A negative junction marks a node that is not at a street end, and such a node must have
        // no signal. Counting per node also catches two signals at one end, which a comparison of
        // totals could miss.
        EXPECT_EQ(signalsPerNode[i], city.trafficNodes[i].junction >= 0 ? 1 : 0) << "node " << i;
    }
}

TEST_P(CityLayoutInvariants, DistrictsTileTheCityAndEachItemBelongsToExactlyOne) {
    const int side = GetParam().settings.districtsPerSide;
    ASSERT_EQ(city.districts.size(), static_cast<std::size_t>(side * side));
    double total = 0.0;
    std::set<std::string> names;
    for (std::size_t i = 0; i < city.districts.size(); ++i) {
        const District& d = city.districts[i];
        total += d.bounds.area();
        names.insert(d.name);
        // Three facts together prove the tiling: each district is inside the city, no two overlap,
        // and the areas add up to the city's. If there were a gap, the sum would fall short.
        EXPECT_TRUE(city.bounds.Encloses(d.bounds));
        for (std::size_t j = i + 1; j < city.districts.size(); ++j)
            EXPECT_FALSE(d.bounds.Overlaps(city.districts[j].bounds));
        // The trigger may be larger than the district but not smaller, or part of the ground would
        // lie outside it.
        EXPECT_GE(d.triggerSize.x, d.bounds.width());
        EXPECT_GE(d.triggerSize.z, d.bounds.depth());
    }
    EXPECT_EQ(names.size(), city.districts.size());
    EXPECT_NEAR(total, city.bounds.area(), city.bounds.area() * 1e-5);
    // Nothing a district builds hangs over a neighbour, whose ground may not be loaded.
    for (const District& d : city.districts) {
        for (int b : d.blocks) EXPECT_TRUE(d.bounds.Encloses(city.blocks[b].area)) << "block " << b << " in " << d.name;
        for (int s : d.segments)
            EXPECT_TRUE(d.bounds.Encloses(city.segments[s].area)) << "street " << s << " in " << d.name;
        for (int g : d.waypointGroups) {
            for (const Vector3& p : city.waypointGroups[g].points) EXPECT_TRUE(d.bounds.Contains(p)) << d.name;
        }
        for (int p : d.trafficPaths) {
            for (int n : city.trafficPaths[p].nodes) EXPECT_TRUE(d.bounds.Contains(city.trafficNodes[n].position));
        }
    }

    // Takes a pointer to one of District's index lists and a function that gives an item's
    // position. Counts how often each item is listed over the districts and checks that the
    // listing district contains that position. A count of 0 is an item no district would build; 2
    // is one built twice.
    auto checkOwnership = [&](std::size_t count, auto member, auto anchor, const char* what) {
        std::vector<int> owners(count, 0);
        for (const District& d : city.districts) {
            for (int item : d.*member) {
                ++owners[item];
                EXPECT_TRUE(d.bounds.Contains(anchor(item))) << what << " " << item << " in " << d.name;
            }
        }
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(owners[i], 1) << what << " " << i;
    };
    checkOwnership(
        city.buildings.size(), &District::buildings, [&](int i) { return city.buildings[i].footprint.center(); },
        "building");
    checkOwnership(
        city.blocks.size(), &District::blocks, [&](int i) { return city.blocks[i].area.center(); }, "block");
    checkOwnership(
        city.junctions.size(), &District::junctions, [&](int i) { return city.junctions[i].center; }, "junction");
    // A path is placed by the midpoint of its street segment, not by one of its nodes.
    checkOwnership(
        city.trafficPaths.size(), &District::trafficPaths,
        [&](int i) {
            const RoadSegment& s = city.segments[city.trafficPaths[i].segment];
            return (s.from + s.to) * 0.5f;
        },
        "traffic path");
    // A group is placed by the centre of the block it circles, since its points run around the
    // edge.
    checkOwnership(
        city.waypointGroups.size(), &District::waypointGroups,
        [&](int i) { return city.blocks[city.waypointGroups[i].block].area.center(); }, "waypoint group");
    checkOwnership(
        city.parkingSpots.size(), &District::parkingSpots, [&](int i) { return city.parkingSpots[i].position; },
        "parking spot");
    checkOwnership(
        city.trafficLights.size(), &District::trafficLights, [&](int i) { return city.trafficLights[i].position; },
        "traffic light");
    checkOwnership(
        city.lights.size(), &District::lights, [&](int i) { return city.lights[i].position; }, "light");
    checkOwnership(
        city.runPoints.size(), &District::runPoints, [&](int i) { return city.runPoints[i].position; }, "run point");
    checkOwnership(
        city.missionSpots.size(), &District::missionSpots, [&](int i) { return city.missionSpots[i].spot.position; },
        "mission spot");
    // The spawn is a flag on a district and not a list of indices, so it is counted by hand.
    int spawns = 0;
    for (const District& d : city.districts) spawns += d.holdsPlayerSpawn ? 1 : 0;
    EXPECT_EQ(spawns, 1);
}

TEST_P(CityLayoutInvariants, MissionSpotsAreSpreadAndHaveAVehicleBayNearby) {
    const CitySettings& s = GetParam().settings;
    ASSERT_EQ(city.missionSpots.size(), static_cast<std::size_t>(s.missionSpots));
    std::set<std::string> names;
    for (std::size_t i = 0; i < city.missionSpots.size(); ++i) {
        const MissionSpot& m = city.missionSpots[i];
        names.insert(m.spot.name);
        EXPECT_GT(m.radius, 0.0f);
        for (std::size_t j = i + 1; j < city.missionSpots.size(); ++j) {
            // Holds for each pair of spots, not just for neighbours in the list.
            EXPECT_GT(Vector3::Distance(m.spot.position, city.missionSpots[j].spot.position), 50.0f);
        }
        // A city without parking has no spots to refer to. Otherwise the index must be valid
        // before it is used, and a motorbike spot will not do.
        if (s.parkingWidth > 0.0f) {
            ASSERT_GE(m.vehicleSpot, 0);
            EXPECT_EQ(city.parkingSpots[m.vehicleSpot].kind, ParkingKind::Car);
        }
    }
    EXPECT_EQ(names.size(), city.missionSpots.size());
}

// GoogleTest accepts only letters, digits and underscores in these names, so "no parking, 3 x 3
// districts" becomes "no_parking__3_x_3_districts".
INSTANTIATE_TEST_SUITE_P(Variants, CityLayoutInvariants, ::testing::ValuesIn(Variants()),
                         [](const ::testing::TestParamInfo<Variant>& variant) {
                             std::string n = variant.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// Every pickup lies on a sidewalk and in no building, and a new player finds a gun within a
// short walk of the spawn, whatever the seed.
TEST(CityLayoutPickups, AGunLiesNearTheSpawnAndEveryPickupOnASidewalk) {
    // Seven seeds times five variants make 35 cities; the trace below names the one that failed.
    for (std::uint64_t seed : {0ull, 1ull, 7ull, 42ull, 99ull, 12345ull, 1000000007ull}) {
        for (const Variant& v : Variants()) {
            CitySettings s = v.settings;
            s.seed = seed;
            const CityLayout city = CityGenerator::Generate(s);
            SCOPED_TRACE(::testing::Message() << v.name << ", seed " << seed);
            ASSERT_FALSE(city.pickups.empty());
            // Starts far beyond the limit, so a city with no gun at all fails the distance check
            // too.
            float nearestGun = 1e9f;
            bool cash = false;
            for (const PickupSpot& p : city.pickups) {
                const Vector3& at = p.spot.position;
                const bool onSidewalk =
                    std::any_of(city.surfaces.begin(), city.surfaces.end(), [&](const CitySurface& f) {
                        // The height is compared exactly: a pickup must take its height from the
                        // surface it lies on, and a value that is merely close fails.
                        return f.kind == SurfaceKind::Sidewalk && f.area.Contains(at) && at.y == f.top;
                    });
                EXPECT_TRUE(onSidewalk) << p.spot.name;
                for (const Building& b : city.buildings) EXPECT_FALSE(b.footprint.Contains(at)) << p.spot.name;
                if (p.kind == PickupKind::Gun)
                    nearestGun = std::min(nearestGun, Vector3::Distance(at, city.playerSpawn.position));
                cash = cash || p.kind == PickupKind::Cash;
            }
            EXPECT_LE(nearestGun, 25.0f);
            EXPECT_TRUE(cash);
        }
    }
}

TEST(CityLayoutDeterminism, SameSeedSameCityDifferentSeedDifferentCity) {
    CitySettings a;
    a.seed = 42;
    const std::uint64_t first = CityGenerator::Generate(a).Hash();
    // A second, separate generation from equal settings, so state left over from the first call
    // would show up here.
    EXPECT_EQ(CityGenerator::Generate(a).Hash(), first);

    std::set<std::uint64_t> hashes{first};
    for (std::uint64_t seed : {1ull, 2ull, 43ull, 1000000007ull}) {
        CitySettings b = a;
        b.seed = seed;
        const CityLayout other = CityGenerator::Generate(b);
        // The insert reports false for a value already in the set, so the five hashes must differ
        // from each other, not just from the first.
        EXPECT_TRUE(hashes.insert(other.Hash()).second) << "seed " << seed;
    }
    // The city itself differs, not just the digest: the buildings change shape.
    CitySettings c = a;
    c.seed = 43;
    const CityLayout x = CityGenerator::Generate(a);
    const CityLayout y = CityGenerator::Generate(c);
    std::size_t same = 0;
    for (std::size_t i = 0; i < std::min(x.buildings.size(), y.buildings.size()); ++i) {
        // Each comparison adds 0 or 1. Buildings are paired by index, up to the end of the shorter
        // list.
        same += x.buildings[i].footprint == y.buildings[i].footprint && x.buildings[i].height == y.buildings[i].height;
    }
    // A few matches by chance are allowed. The division is in whole numbers: 103 buildings give
    // 25, so at most 24 may match.
    EXPECT_LT(same, x.buildings.size() / 4);
}

// The default city, pinned. Any change to the generator, its streams, the settings' defaults or the
// hash that moves a single item of this city fails here. If the change is meant to reshuffle the
// city, look at the new city first (run the game with the default seed and walk a few districts,
// or compare the layouts item by item), then put the new value here in the same commit and say in
// its message which stage moved and why.
TEST(CityLayoutDeterminism, TheDefaultCityIsTheReviewedOne) {
    EXPECT_EQ(CityGenerator::Generate({}).Hash(), 0xd888528f1ccd97e3ull);
}

// Lower buildings skip the podium draw, so the buildings stage draws less; every other stage must
// lay out exactly what it laid out before.
TEST(CityLayoutDeterminism, AStageThatDrawsLessLeavesTheOtherStagesAlone) {
    CitySettings lower;
    lower.buildingMaxHeight = 20.0f;
    const CityLayout a = CityGenerator::Generate({});
    const CityLayout b = CityGenerator::Generate(lower);
    // If the lower limit had changed nothing, the comparisons below would hold trivially and prove
    // nothing.
    ASSERT_NE(a.Hash(), b.Hash());

    EXPECT_EQ(a.parkBlock, b.parkBlock);
    EXPECT_EQ(a.plazaBlock, b.plazaBlock);
    // Compares two lists in order, by the fields that key picks. The sizes come first, so the loop
    // never reads past the shorter list.
    const auto same = [](const auto& x, const auto& y, auto key) {
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (!(key(x[i]) == key(y[i]))) return false;
        }
        return true;
    };
    EXPECT_TRUE(same(a.trees, b.trees, [](const Tree& t) { return std::pair(t.position, t.height); }));
    EXPECT_TRUE(
        same(a.parkingSpots, b.parkingSpots, [](const ParkingSpot& p) { return std::pair(p.position, p.kind); }));
    EXPECT_TRUE(same(a.runPoints, b.runPoints, [](const CitySpot& r) { return r.position; }));
    // The vehicle spot is an index, and comparing it is meaningful because the parking lists were
    // just found equal.
    EXPECT_TRUE(same(a.missionSpots, b.missionSpots,
                     [](const MissionSpot& m) { return std::pair(m.spot.position, m.vehicleSpot); }));
}

TEST(CityLayoutDeterminism, HashSeesASingleMovedItem) {
    CityLayout city = CityGenerator::Generate({});
    const std::uint64_t before = city.Hash();
    // The last item of the list is moved, by a centimetre, so the hash has to read the list to its
    // end and keep small differences.
    city.parkingSpots.back().position.x += 0.01f;
    EXPECT_NE(city.Hash(), before);
}

TEST(CityLayoutLookup, DistrictAtFindsTheOwnerAndNothingOutside) {
    const CityLayout city = CityGenerator::Generate({});
    for (std::size_t i = 0; i < city.districts.size(); ++i) {
        const District& d = city.districts[i];
        EXPECT_EQ(city.DistrictAt(d.bounds.center()), static_cast<int>(i));
        // The minimum corner lies on the border with any neighbour on that side, and it must
        // belong to the district that starts there.
        EXPECT_EQ(city.DistrictAt({d.bounds.minX, 0, d.bounds.minZ}), static_cast<int>(i));
    }
    // The far edge is already outside, so a district holds its minimum edges but not the city's
    // maximum one, and -1 means no district.
    EXPECT_EQ(city.DistrictAt({city.bounds.maxX, 0, 0}), -1);
    EXPECT_EQ(city.DistrictAt({0, 0, city.bounds.minZ - 1.0f}), -1);
}

}  // namespace
}  // namespace rp
