#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/nav/NavMeshHit.h"
#include "platform/nav/NavMeshObstacle.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

// A street 300 m long with the player at its far end: walkers at its near end are well beyond
// the distance at which walkers step only every few frames.
NavGeometry StreetFrom(float x0) {
    NavGeometry g;
    AddGround(g, x0, 0, 300, 40);
    return g;
}

// No player when `playerX` is negative.
NavMeshAgent& WalkerAndPlayer(TestWorld& world, const Vector3& at, float playerX = 290) {
    NavMeshAgent* agent = nullptr;
    world.Build("Street", [&](Scene&) {
        if (playerX >= 0.0f) {
            SceneObject& p = SceneObject::Create("Player");
            p.transform().SetPosition({playerX, 0, 20});
            p.AddComponent<NavMeshObstacle>().SetRadius(0.6f);
        }
        SceneObject& o = SceneObject::Create("Walker");
        o.transform().SetPosition(at);
        agent = &o.AddComponent<NavMeshAgent>();
        agent->SetSpeed(1.6f);
    });
    return *agent;
}

NavMeshSettings StepsEvery(int frames) {
    NavMeshSettings s;
    s.collectSceneGeometry = false;
    s.farStepInterval = frames;
    return s;
}

bool InsideBuilding(const Vector3& p) { return std::abs(p.x - 30) < 10 && std::abs(p.z - 20) < 10; }

struct Walk {
    bool arrived = false;
    float seconds = 0.0f;
    Vector3 end;
    bool crossed = false;
    float offMesh = 0.0f;  ///< metres, the furthest it stood from the mesh
};

// Round a building from one side to the other, halting 1 m short.
Walk WalkRound(int stepFrames, float playerX) {
    TestWorld world;
    NavMeshWorld& nav = world.engine().AddService<NavMeshWorld>(StepsEvery(stepFrames));
    NavGeometry g = StreetFrom(0);
    AddBlock(g, 30, 20, 20, 8, 20);
    nav.AddGeometry(std::move(g));
    nav.WaitForBuild();
    NavMeshAgent& agent = WalkerAndPlayer(world, {30, 0, 4}, playerX);
    agent.SetStoppingDistance(1.0f);
    EXPECT_TRUE(agent.SetDestination({30, 0, 36}));
    Walk w;
    int frames = 0;
    w.arrived = world.RunUntil(
        [&] {
            ++frames;
            const Vector3 p = agent.transform().position();
            w.crossed = w.crossed || InsideBuilding(p);
            NavMeshHit hit;
            w.offMesh = std::max(w.offMesh, nav.SamplePosition(p, hit, 2.0f) ? hit.distance : 2.0f);
            return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() &&
                   agent.velocity().magnitude() < 0.05f;
        },
        60.0f);
    w.seconds = static_cast<float>(frames) * world.frameSeconds();
    w.end = agent.transform().position();
    return w;
}

// The walk a far walker takes in steps every few frames is the one it takes stepping every frame:
// round the building, on the mesh throughout, halting at the same spot at about the same time.
// With the player 40 m off it changes from every other frame to every few and back on the way.
class NavFarWalk : public ::testing::TestWithParam<float> {};

TEST_P(NavFarWalk, AFarWalkerArrivesWhereAndWhenItWouldSteppingEveryFrame) {
    const Walk every = WalkRound(1, GetParam());
    const Walk far = WalkRound(NavMeshSettings{}.farStepInterval, GetParam());
    ASSERT_TRUE(every.arrived);
    ASSERT_TRUE(far.arrived) << "stuck at " << far.end.x << "," << far.end.z;
    EXPECT_FALSE(far.crossed) << "never through the building";
    EXPECT_LT(far.offMesh, 0.1f) << "never off the mesh";
    EXPECT_LT(Vector3::Distance(far.end, every.end), 0.3f);
    EXPECT_NEAR(far.seconds, every.seconds, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(PlayerAt, NavFarWalk, ::testing::Values(70.0f, 290.0f));

// Without a player to measure from, nobody is far: the walk is the one stepped every frame.
TEST(NavFarStep, WithoutAPlayerEveryoneStepsEveryFrame) {
    const Walk every = WalkRound(1, -1.0f);
    const Walk alone = WalkRound(NavMeshSettings{}.farStepInterval, -1.0f);
    ASSERT_TRUE(alone.arrived);
    EXPECT_EQ(alone.end, every.end);
    EXPECT_EQ(alone.seconds, every.seconds);
}

// Ground taken away under a far walker (a district unloading) takes it off the mesh the frame it
// goes, as it does a near one, whichever frame of its stepping cycle that is.
class NavFarGround : public NavTest {
protected:
    NavFarGround() : NavTest(StepsEvery(NavMeshSettings{}.farStepInterval)) {}
};

TEST_F(NavFarGround, AFarWalkerLeavesTheMeshTheFrameItsGroundGoes) {
    NavGeometry under;
    AddGround(under, 0, 0, 40, 40);
    std::uint32_t id = Bake(std::move(under));
    Bake(StreetFrom(40));
    NavMeshAgent& agent = WalkerAndPlayer(world_, {10, 0, 10});
    ASSERT_TRUE(agent.SetDestination({10, 0, 30}));
    world_.Advance(1.0f);
    for (int cycleFrame = 0; cycleFrame < NavMeshSettings{}.farStepInterval; ++cycleFrame) {
        ASSERT_TRUE(agent.isOnNavMesh());
        ASSERT_TRUE(nav_.RemoveGeometry(id));
        world_.Step();
        EXPECT_FALSE(agent.isOnNavMesh()) << "ground removed on cycle frame " << cycleFrame;
        NavGeometry again;
        AddGround(again, 0, 0, 40, 40);
        id = Bake(std::move(again));
        world_.Step(cycleFrame + 1);
    }
}

TEST(NavFarStep, BadStepSettingsAreRejectedByName) {
    struct Case {
        const char* field;
        void (*spoil)(NavMeshSettings&);
    };
    const Case cases[] = {
        {"midStepDistance", [](NavMeshSettings& s) { s.midStepDistance = std::nanf(""); }},
        {"midStepDistance", [](NavMeshSettings& s) { s.midStepDistance = -1.0f; }},
        {"farStepDistance", [](NavMeshSettings& s) { s.farStepDistance = s.midStepDistance - 1.0f; }},
        {"farStepInterval", [](NavMeshSettings& s) { s.farStepInterval = 0; }},
        {"farStepInterval", [](NavMeshSettings& s) { s.farStepInterval = 9; }},
    };
    for (const Case& c : cases) {
        NavMeshSettings s;
        c.spoil(s);
        EXPECT_NE(s.Validate().find(c.field), std::string::npos) << c.field << ": " << s.Validate();
    }
    NavMeshSettings everyFrame;
    everyFrame.midStepDistance = everyFrame.farStepDistance = std::numeric_limits<float>::infinity();
    EXPECT_EQ(everyFrame.Validate(), "") << "infinite: all step every frame";
}

}  // namespace
}  // namespace rp::test
