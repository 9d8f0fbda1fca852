#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/nav/NavMeshObstacle.h"
#include "tests/nav/NavFixtures.h"

namespace rp::test {
namespace {

// Two walkers head-on along a 10 m wide street, meeting `fromPlayer` metres from where the player
// stands. Near him they steer round each other finely; far off coarsely, which must still get
// them by rather than leave them stuck nose to nose; from 20 m they step every other frame and
// from 45 m every few. At 10 m and 45 m the two step at different rates as they meet.
class NavHeadOn : public NavTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavHeadOn, WalkersMeetingHeadOnGetPastEachOther) {
    const float fromPlayer = GetParam();
    NavGeometry g;
    AddGround(g, 0, 0, 120, 10);
    Bake(std::move(g));
    const float meet = 5.0f + fromPlayer;
    NavMeshAgent* east = nullptr;
    NavMeshAgent* west = nullptr;
    world_.Build("Street", [&](Scene&) {
        SceneObject& player = SceneObject::Create("Player");
        player.transform().SetPosition({5, 0, 5});
        player.AddComponent<NavMeshObstacle>().SetRadius(0.6f);
        SceneObject& a = SceneObject::Create("East");
        a.transform().SetPosition({meet - 8.0f, 0, 5});
        east = &a.AddComponent<NavMeshAgent>();
        SceneObject& b = SceneObject::Create("West");
        b.transform().SetPosition({meet + 8.0f, 0, 5});
        west = &b.AddComponent<NavMeshAgent>();
    });
    for (NavMeshAgent* w : {east, west}) w->SetSpeed(1.4f);
    ASSERT_TRUE(east->SetDestination({meet + 8.0f, 0, 5}));
    ASSERT_TRUE(west->SetDestination({meet - 8.0f, 0, 5}));
    float closest = 100.0f;
    float asideAtTwoMetres = -1.0f;
    const bool passed = RunUntil(
        [&] {
            const Vector3 a = east->transform().position();
            const Vector3 b = west->transform().position();
            closest = std::min(closest, Vector3::Distance(a, b));
            if (asideAtTwoMetres < 0.0f && b.x - a.x < 2.0f) asideAtTwoMetres = std::abs(a.z - b.z);
            return a.x > meet + 6.0f && b.x < meet - 6.0f;
        },
        30.0f);
    EXPECT_TRUE(passed) << "east at " << east->transform().position().x << ", west at "
                        << west->transform().position().x;
    EXPECT_GT(closest, 0.5f) << "they do not walk through each other";
}

INSTANTIATE_TEST_SUITE_P(ByDistance, NavHeadOn, ::testing::Values(10.0f, 45.0f, 90.0f));

}  // namespace
}  // namespace rp::test
