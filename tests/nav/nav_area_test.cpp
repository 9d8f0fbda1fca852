#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

// A field crossed by a costly band (z 18..24) with a cheap gap in it (x 24..28): a street with a
// crossing, in miniature. Routes go from one side to the other at x = 10.
constexpr int kBand = 1;
constexpr int kGap = 2;
constexpr float kBandZ0 = 18.0f, kBandZ1 = 24.0f;
constexpr float kGapX0 = 24.0f, kGapX1 = 28.0f;
const Vector3 kFrom{10, 0, 8};
const Vector3 kTo{10, 0, 34};

void MarkBox(NavGeometry& g, float x0, float z0, float x1, float z1, int area) {
    g.MarkArea(Matrix4x4::identity(), {(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f}, {x1 - x0, 2.0f, z1 - z0}, area);
}

NavGeometry Field() {
    NavGeometry g;
    AddGround(g, 0, 0, 60, 40);
    // The gap first: the higher area wins whatever the order of marking.
    MarkBox(g, kGapX0, kBandZ0, kGapX1, kBandZ1, kGap);
    MarkBox(g, 0, kBandZ0, 60, kBandZ1, kBand);
    return g;
}

NavMeshSettings WithBandCost(float cost) {
    NavMeshSettings s;
    s.collectSceneGeometry = false;
    s.areaCosts[kBand] = cost;
    return s;
}

// Where the polyline first meets the band's middle line.
float CrossingX(const std::vector<Vector3>& points) {
    const float mid = (kBandZ0 + kBandZ1) * 0.5f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 &a = points[i - 1], &b = points[i];
        if ((a.z - mid) * (b.z - mid) <= 0.0f && a.z != b.z) return a.x + (b.x - a.x) * (mid - a.z) / (b.z - a.z);
    }
    return std::numeric_limits<float>::quiet_NaN();
}

struct CostCase {
    float bandCost;
    bool throughGap;
};

class NavAreaCosts : public NavTest, public ::testing::WithParamInterface<CostCase> {
protected:
    NavAreaCosts() : NavTest(WithBandCost(GetParam().bandCost)) {}
};

// Equal costs keep the straight line; a dear band sends the route round through the gap.
TEST_P(NavAreaCosts, RoutesCrossWhereTheCostsSay) {
    Bake(Field());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kFrom, kTo, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    const float x = CrossingX(path.corners);
    if (GetParam().throughGap) {
        EXPECT_TRUE(x >= kGapX0 && x <= kGapX1) << "crossed at x = " << x;
    } else {
        EXPECT_NEAR(x, kFrom.x, 1.0f);
    }
}

// The agent's own steering between the corners it is fed keeps to the same costs.
TEST_P(NavAreaCosts, AWalkerCrossesWhereItsRouteDoes) {
    Bake(Field());
    NavMeshAgent& agent = SpawnAgent(kFrom, 6.0f);
    ASSERT_TRUE(agent.SetDestination(kTo));
    std::vector<Vector3> walked{agent.transform().position()};
    const bool arrived = RunUntil(
        [&] {
            walked.push_back(agent.transform().position());
            return Vector3::Distance(walked.back(), kTo) < 0.5f;
        },
        30.0f);
    ASSERT_TRUE(arrived);
    const float x = CrossingX(walked);
    if (GetParam().throughGap) {
        EXPECT_TRUE(x > kGapX0 - 0.5f && x < kGapX1 + 0.5f) << "crossed at x = " << x;
    } else {
        EXPECT_NEAR(x, kFrom.x, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Costs, NavAreaCosts, ::testing::Values(CostCase{1.0f, false}, CostCase{10.0f, true}));

class NavAreaMarks : public NavTest {
protected:
    NavAreaMarks() : NavTest(WithBandCost(10.0f)) {}
};

// A mark is ground of another kind, never new ground: it neither opens a building's inside nor
// raises a floor where there was none.
TEST_F(NavAreaMarks, AMarkNeverMakesGroundWalkable) {
    NavGeometry g;
    AddGround(g, 0, 0, 30, 30);
    AddBlock(g, 15, 15, 8, 10, 8);
    MarkBox(g, 0, 10, 60, 20, kBand);
    Bake(std::move(g));
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({15, 0, 15}, hit, 0.5f)) << "inside the building";
    EXPECT_FALSE(NavMesh::SamplePosition({45, 0, 15}, hit, 0.5f)) << "marked, but no ground";
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0, 15}, hit, 0.5f)) << "marked ground is still walked";
}

// Scenes mark their areas with a component beside their scenery.
TEST_F(NavAreaMarks, SceneAreasComeFromTheirComponents) {
    NavMeshSettings s = WithBandCost(10.0f);
    s.collectSceneGeometry = true;
    TestWorld world;
    world.engine().AddService<NavMeshWorld>(s);
    world.Build("Field", [](Scene&) {
        SceneObject& ground = SceneObject::Create("Ground");
        ground.transform().SetPosition({30, -0.25f, 20});
        ground.AddComponent<BoxCollider>().SetSize({60, 0.5f, 40});
        SceneObject& band = SceneObject::Create("Band");
        band.transform().SetPosition({30, 0, (kBandZ0 + kBandZ1) * 0.5f});
        NavMeshArea& dear = band.AddComponent<NavMeshArea>();
        dear.size = {60, 2, kBandZ1 - kBandZ0};
        dear.area = kBand;
        SceneObject& gap = SceneObject::Create("Gap");
        gap.transform().SetPosition({(kGapX0 + kGapX1) * 0.5f, 0, (kBandZ0 + kBandZ1) * 0.5f});
        NavMeshArea& cheap = gap.AddComponent<NavMeshArea>();
        cheap.size = {kGapX1 - kGapX0, 2, kBandZ1 - kBandZ0};
        cheap.area = kGap;
    });
    world.engine().GetService<NavMeshWorld>()->WaitForBuild();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(kFrom, kTo, path));
    const float x = CrossingX(path.corners);
    EXPECT_TRUE(x >= kGapX0 && x <= kGapX1) << "crossed at x = " << x;
}

TEST(NavAreaSettings, CostsBelowOneOrNotANumberAreRefused) {
    for (float bad :
         {0.5f, 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        NavMeshSettings s;
        s.areaCosts[5] = bad;
        EXPECT_NE(s.Validate().find("areaCosts[5]"), std::string::npos) << bad;
    }
    EXPECT_EQ(NavMeshSettings{}.Validate(), "");
}

}  // namespace
}  // namespace rp::test
