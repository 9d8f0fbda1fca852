/*
 * Puts human AI on a baked ground next to a player, lets the simulated world run, and checks
 * states, speeds and side effects. A test spawns the player first, then the human, starts a
 * behaviour by damage or a direct state change, and steps the world until a condition holds or a
 * time limit passes. Chasing and following are tested in both directions: the player is moved away
 * after the human has caught up, and the human must set off again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Objects.h"
#include "player/HitDetectSystem.h"
#include "tests/ai/HumanFixture.h"
#include "vehicles/CarComponents.h"

namespace rp::test {
namespace {

class HumanWalkTest : public HumanTest {
protected:
    HumanWalkTest() { BakeGround(); }

    /// A fist in front of the chest that hurts what it touches while attacking. An attacker stops
    /// as soon as the player is within reach (up to 3 m), so the volume reaches that far out.
    static HitDetectSystem& AddFist(HumanAI& ai) {
        // The fist is a child of the human, so its local position turns and moves with the body.
        SceneObject& fist = SceneObject::Create("Fist", &ai.transform());
        fist.transform().SetLocalPosition({0, 1.2f, 1.6f});
        // Centred 1.6 m ahead with a radius of 0.9 m, the sphere spans 0.7 to 2.5 m in front of
        // the human.
        fist.AddComponent<SphereCollider>().SetRadius(0.9f);
        auto& hand = fist.AddComponent<HitDetectSystem>();
        hand.ignoreLayerIndex = kHumanLayer;
        hand.damageAmount = 7;
        return hand;
    }
};

TEST_F(HumanWalkTest, AChaserAttacksWithinReachAndChasesAgainWhenThePlayerGetsAway) {
    SpawnPlayer({30, 0, 40});
    HumanAI& ai = SpawnHuman({30, 0, 10}, [](HumanAI& h) { h.runSpeed = 4.0f; });
    // Damage from the player starts the chase within the call itself: the state is checked before
    // the world steps.
    ai.health->TakeDamage(player_, 5);
    ASSERT_EQ(ai.State(), AIState::Chase);
    // The gap is 30 m and reach is 3 m, so about 27 m at 4 m/s take some 7 s of the 15 allowed.
    ASSERT_TRUE(RunUntil([&] { return ai.State() == AIState::Attack; }, 15.0f))
        << "still " << AITrace::StateName(ai.State()) << " at z " << ai.transform().position().z;
    // The distance is squared, so 9 stands for 3 m.
    EXPECT_LT(ai.SQRDistance(player_->transform().position()), 9);
    EXPECT_EQ(ai.agent->speed(), 0.0f);

    // The human stands within 3 m of z 40, so this jump leaves it at least 12 m short of the
    // player.
    player_->transform().SetPosition({30, 0, 55});
    world_.Step(12);
    EXPECT_EQ(ai.State(), AIState::Chase);
    EXPECT_EQ(ai.agent->speed(), ai.runSpeed);
    EXPECT_TRUE(RunUntil([&] { return ai.State() == AIState::Attack; }, 15.0f)) << "and catches up again";
}

TEST_F(HumanWalkTest, AChaserPunchesThePlayerThroughItsFistsAndStopsWhenItChasesAgain) {
    SpawnPlayer({30, 0, 20});
    HumanAI& ai = SpawnHuman({30, 0, 10}, [](HumanAI& h) { h.runSpeed = 4.0f; });
    HitDetectSystem& fist = AddFist(ai);
    // The hands are listed before the damage starts the chase, so the attack finds them when it
    // begins.
    ai.hands = {&fist};
    ai.health->TakeDamage(player_, 5);
    ASSERT_TRUE(RunUntil([&] { return ai.State() == AIState::Attack; }, 10.0f));
    EXPECT_TRUE(ai.attacking);
    EXPECT_TRUE(ai.handHitSystemActivated);
    EXPECT_EQ(fist.handState, HandState::Attack);
    EXPECT_TRUE(ai.animator->GetBool("Fighting"));
    ASSERT_TRUE(RunUntil([&] { return playerHealth_->stats.health < 1000; }, 2.0f)) << "the fist never landed";
    // The run stops at the first drop below 1000, so exactly one blow counts: 1000 - 7 = 993.
    EXPECT_EQ(playerHealth_->stats.health, 1000 - fist.damageAmount);

    player_->transform().SetPosition({30, 0, 50});
    world_.Step(12);
    ASSERT_EQ(ai.State(), AIState::Chase);
    EXPECT_FALSE(ai.attacking);
    EXPECT_FALSE(ai.handHitSystemActivated);
    EXPECT_EQ(fist.handState, HandState::Normal);
    EXPECT_FALSE(ai.animator->GetBool("Fighting"));
}

TEST_F(HumanWalkTest, APatrolWalksItsGroupInChildOrderRoundAndRound) {
    SpawnPlayer({55, 0, 55});
    SceneObject& group = WaypointGroup({{10, 0, 10}, {25, 0, 10}, {25, 0, 25}});
    HumanAI& ai = SpawnHuman({5, 0, 5}, [](HumanAI& h) {
        h.canBeDisabled = true;
        h.walkSpeed = 3.0f;
    });
    // As the population brings one back: revive, then patrol the group.
    ai.Revive(*group.transform().GetChild(0));
    ai.SetState(AIState::Patroll);
    // Fills the waypoints from the group whose first child was handed to the revive.
    ai.PickChildWaypoints();
    ASSERT_EQ(ai.waypoints.size(), 3u);
    std::vector<int> visits;
    // An index is noted only when it changes, so the list is the order of destinations. The result
    // of the run can be ignored, because a list cut short by the time limit fails the comparison
    // below. The round is about 51 m, some 17 s at 3 m/s.
    RunUntil(
        [&] {
            if (visits.empty() || visits.back() != ai.currentDestinationIndex)
                visits.push_back(ai.currentDestinationIndex);
            return visits.size() >= 5;
        },
        40.0f);
    EXPECT_EQ(visits, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(ai.agent->speed(), ai.walkSpeed);
    EXPECT_TRUE(ai.gameObject().activeSelf());
}

TEST_F(HumanWalkTest, AnAllyFollowsThePlayerAndWaitsBesideHim) {
    SpawnPlayer({30, 0, 40});
    HumanAI& ally = SpawnHuman({30, 0, 10}, [](HumanAI& h) { h.runSpeed = 4.0f; });
    ally.AllyTransform = player_;
    ally.SetState(AIState::Follow);
    EXPECT_FALSE(ally.canBeDisabled);
    ASSERT_TRUE(RunUntil([&] { return ally.State() == AIState::Idle; }, 15.0f));
    EXPECT_TRUE(ally.CheckAllyReached());
    EXPECT_TRUE(world_.LogContains("Checking if reached"));

    player_->transform().SetPosition({30, 0, 55});
    world_.Step(12);
    EXPECT_EQ(ally.State(), AIState::Follow);
    EXPECT_TRUE(RunUntil([&] { return ally.State() == AIState::Idle; }, 10.0f)) << "and catches up";

    // The timers still run when the ally is cleared; the following steps give them the chance to
    // notice and cancel themselves.
    ally.AllyTransform.reset();
    world_.Step(12);
    EXPECT_FALSE(ally.IsInvoking("AllyCheck")) << "without an ally the timers stop themselves";
    EXPECT_FALSE(ally.IsInvoking("UpdateAllyDestination"));
    EXPECT_FALSE(ally.CheckAllyReached());
    EXPECT_TRUE(world_.LogContains("NO Ally"));
}

TEST_F(HumanWalkTest, OnlyTheCarThePlayerDrivesKillsAHumanItHits) {
    SpawnPlayer({55, 0, 55});
    for (bool byPlayer : {false, true}) {
        SCOPED_TRACE(byPlayer ? "the player's car" : "a traffic car");
        HumanAI& ai = SpawnHuman({30, 0, 30});
        SceneObject& car = SceneObject::Create("Car");
        car.SetLayer(LayerIndex::VehicleHitLayer);
        // The car starts 4 m short of the human; at 10 m/s it covers 5 m in the half second below
        // and so runs through him.
        car.transform().SetPosition({30, 1, 26});
        car.AddComponent<BoxCollider>().SetSize({1.5f, 1.0f, 1.5f});
        car.AddComponent<CarComponents>().vehicleStatus = byPlayer ? VehicleStatus::Player : VehicleStatus::EmptyOn;
        auto& body = car.AddComponent<Rigidbody>();
        // Without gravity the car keeps its height of 1 m and stays on course.
        body.SetUseGravity(false);
        body.SetVelocity({0, 0, 10});
        world_.Advance(0.5f);
        EXPECT_EQ(ai.State() == AIState::dead, byPlayer);
        // The state alone tells that the human died; his health stays untouched.
        EXPECT_EQ(ai.health->stats.health, 100) << "no damage is dealt either way";
        Destroy(car);
        Destroy(ai.gameObject());
        // Lets the destruction go through before the next round uses the same spots.
        world_.Step();
    }
}

}  // namespace
}  // namespace rp::test
