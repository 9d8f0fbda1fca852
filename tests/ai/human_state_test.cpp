/*
 * Pins down how a human AI moves between states and what survives death, pooling and revival. The
 * fixture bakes walkable ground first; tests then spawn a player and humans, drive them through
 * SetState, damage or global events, and read the effects back from the agent, animator, timers
 * and listener lists. SetState runs the state's entry and then stores the new value, which is why
 * repeated writes and the order inside a write are tested. The aim's target list and the count of
 * active humans are shared by the scene, so loops that spawn one human per case destroy it before
 * the next.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ai/AIPopulation.h"
#include "ai/AITrace.h"
#include "ai/RandomRunPoints.h"
#include "core/Effect.h"
#include "core/EventManager.h"
#include "platform/app/Trace.h"
#include "platform/scene/Objects.h"
#include "player/ThirdPersonShooterController.h"
#include "tests/ai/HumanFixture.h"
#include "tests/support/TempDir.h"
#include "weapons/Weapon.h"

namespace rp::test {
namespace {

/// Counts what it hears: deaths, or the crosshair being switched off.
struct Ear : Component {
    int heard = 0;
    void HeardDeath(HumanAI*) { ++heard; }
    void HeardCrosshair(bool active) { heard += active ? 0 : 1; }
};

class HumanStateTest : public HumanTest {
protected:
    HumanStateTest() { BakeGround(); }
    // Counts entries rather than asking whether one exists, so a human listed twice shows up as 2.
    static int TargetEntries(const HumanAI& ai) {
        int n = 0;
        for (const auto& t : ThirdPersonShooterController::Targets()) n += t.get() == &ai ? 1 : 0;
        return n;
    }
};

// Each write runs the entry again, so what a state's entry sets is set afresh even when the state
// does not change: the case spoils it between two writes and checks it is restored.
struct ReentryCase {
    AIState state;
    std::function<void(HumanAI&)> spoil;
    std::function<void(const HumanAI&)> check;
};

TEST_F(HumanStateTest, WritingTheSameStateAgainRunsItsEntryAgain) {
    SpawnPlayer({40, 0, 40});
    const std::vector<ReentryCase> cases = {
        {AIState::Idle, [](HumanAI& ai) { ai.agent->SetSpeed(4.0f); },
         [](const HumanAI& ai) { EXPECT_EQ(ai.agent->speed(), 0.0f); }},
        {AIState::Patroll,
         [](HumanAI& ai) {
             ai.autoPickChildWaypoints = false;
             ai.CancelInvoke("UpdateWaypoint");
         },
         [](const HumanAI& ai) {
             EXPECT_TRUE(ai.autoPickChildWaypoints);
             EXPECT_TRUE(ai.IsInvoking("UpdateWaypoint"));
         }},
        {AIState::Chase,
         [](HumanAI& ai) {
             ai.agent->SetSpeed(0.0f);
             ai.CancelInvoke();
             // The list is shared, not the human's own, so emptying it proves that the second
             // entry puts the human back, exactly once.
             ThirdPersonShooterController::Targets().clear();
         },
         [](const HumanAI& ai) {
             EXPECT_EQ(ai.agent->speed(), ai.runSpeed);
             EXPECT_TRUE(ai.IsInvoking("TargetCheck"));
             EXPECT_TRUE(ai.IsInvoking("UpdateDestination"));
             EXPECT_EQ(TargetEntries(ai), 1);
         }},
        {AIState::Run, [](HumanAI& ai) { ai.canBeDisabled = false; },
         [](const HumanAI& ai) {
             EXPECT_TRUE(ai.canBeDisabled);
             EXPECT_TRUE(ai.IsInvoking("TargetCheck"));
         }},
        {AIState::Alert,
         [](HumanAI& ai) {
             ai.agent->SetSpeed(4.0f);
             ai.waypoints.emplace_back(&ai.gameObject());
         },
         [](const HumanAI& ai) {
             EXPECT_EQ(ai.agent->speed(), 0.0f);
             EXPECT_TRUE(ai.waypoints.empty());
         }},
        {AIState::Follow,
         [](HumanAI& ai) {
             ai.canBeDisabled = true;
             ai.CancelInvoke();
         },
         [](const HumanAI& ai) {
             EXPECT_FALSE(ai.canBeDisabled);
             EXPECT_TRUE(ai.IsInvoking("AllyCheck"));
             EXPECT_TRUE(ai.IsInvoking("UpdateAllyDestination"));
         }},
        {AIState::Tied,
         [](HumanAI& ai) {
             ai.canBeDisabled = true;
             ai.animator->SetBool("Tied", false);
         },
         [](const HumanAI& ai) {
             EXPECT_FALSE(ai.canBeDisabled);
             EXPECT_TRUE(ai.animator->GetBool("Tied"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AITrace::StateName(c.state)));
        HumanAI& ai = SpawnHuman({10, 0, 10});
        // The first write enters the state, spoil undoes part of what its entry did, and the
        // second write asks for the state already held. If SetState returned early on an equal
        // value, the checks would find the spoiled values.
        ai.SetState(c.state);
        c.spoil(ai);
        ai.SetState(c.state);
        EXPECT_EQ(ai.State(), c.state);
        c.check(ai);
        Destroy(ai.gameObject());
        world_.Step();
    }
}

/// A gun that notes the state its holder was in when it fired.
struct StateNotingGun : Weapon {
    HumanAI* holder = nullptr;
    std::vector<AIState> firedIn;
    // Records instead of shooting, reading the holder's state at the moment of the shot; after the
    // call it would be too late to tell old from new.
    void ShootBullet(const RaycastHit&, Transform*) override { firedIn.push_back(holder->State()); }
};

TEST_F(HumanStateTest, TheEntryRunsBeforeTheStateIsStored) {
    SpawnPlayer({12, 0, 10});
    HumanAI& ai = SpawnHuman({10, 0, 10}, [](HumanAI& h) { h.hasGun = true; });
    auto& gun = SceneObject::Create("Gun", &ai.transform()).AddComponent<StateNotingGun>();
    gun.holder = &ai;
    ai.shootingSystem->currentGun = &gun;
    ai.SetState(AIState::Chase);
    ai.SetState(AIState::Attack);
    ASSERT_EQ(gun.firedIn.size(), 1u) << "the attack entry fires once";
    EXPECT_EQ(gun.firedIn[0], AIState::Chase) << "and fires while the state is still the old one";
    EXPECT_EQ(ai.State(), AIState::Attack);
}

TEST_F(HumanStateTest, TheInitialStateOfSceneDataPosesWithoutItsEntry) {
    // The state is written straight into the field while the human is being set up, rather than
    // through SetState, so it is posed from that value alone.
    HumanAI& tied = SpawnHuman({10, 0, 10}, [](HumanAI& ai) { ai.currentState = AIState::Tied; });
    EXPECT_TRUE(tied.animator->GetBool("Hostaged"));
    EXPECT_FALSE(tied.animator->GetBool("Tied")) << "the Tied entry did not run";
    HumanAI& alert = SpawnHuman({12, 0, 10}, [](HumanAI& ai) { ai.currentState = AIState::Alert; });
    EXPECT_EQ(alert.agent->speed(), 0.0f);
    // The stored value alone is not enough to hear this event: a human that went through
    // SetState(Alert) would switch to Chase here.
    EventManager::InvokeOnInformAlertEnemiesEvent();
    EXPECT_EQ(alert.State(), AIState::Alert) << "it listens only once Alert is entered";
}

// The reach test compares reachingDistance squared with the squared distance truncated to an
// integer, so points just short of the next whole square count as reached.
TEST_F(HumanStateTest, ReachComparesTheSquaredDistanceTruncated) {
    struct Case {
        float reachingDistance;
        float squaredDistance;
        bool reached;
    };
    // With a reach of 3 the limit is 9: 8.9 truncates to 8 and is reached, while 9.5 truncates to
    // 9, which is not below 9. With a reach of 1.5 the limit is 2.25: 2.9 becomes 2 and passes,
    // 3.0 stays 3 and fails. The comparison is strict, so a point exactly at the reach is not
    // reached.
    const std::vector<Case> cases = {
        {3.0f, 0.0f, true},  {3.0f, 8.9f, true},   {3.0f, 8.999f, true},
        {3.0f, 9.0f, false}, {3.0f, 9.5f, false},  {1.5f, 2.9f, true},  // 2 < 2.25 though 2.9 is not
        {1.5f, 3.0f, false}, {10.0f, 99.9f, true}, {10.0f, 100.0f, false},
    };
    HumanAI& ai = SpawnHuman({0, 0, 0}, {}, false);
    SceneObject& target = SceneObject::Create("Target");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reach " << c.reachingDistance << ", squared " << c.squaredDistance);
        ai.reachingDistance = c.reachingDistance;
        // Placed along one axis with the human at the origin, so the distance is the root itself
        // and its square is the case's value, up to rounding.
        target.transform().SetPosition({std::sqrt(c.squaredDistance), 0, 0});
        EXPECT_EQ(ai.CheckIsReachedToTarget(&target.transform()), c.reached);
    }
    EXPECT_FALSE(ai.CheckIsReachedToTarget(nullptr));
}

TEST_F(HumanStateTest, SquaredDistancesPastTheIntegerRangeReadAsTheSmallestInteger) {
    HumanAI& ai = SpawnHuman({0, 0, 0}, {}, false);
    // C++ leaves the conversion of an out-of-range float to an integer undefined, so the result
    // for such distances has to be a fixed value. 1e6 squared is 1e12, far above the 32-bit limit
    // of about 2.1e9; infinity and NaN have no integer at all.
    constexpr auto kSmallest = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(ai.SQRDistance({3, 0, 4}), 25);
    EXPECT_EQ(ai.SQRDistance({1e6f, 0, 0}), kSmallest);
    EXPECT_EQ(ai.SQRDistance({std::numeric_limits<float>::infinity(), 0, 0}), kSmallest);
    EXPECT_EQ(ai.SQRDistance({std::numeric_limits<float>::quiet_NaN(), 0, 0}), kSmallest);
}

// A disableable human switches itself off once the player is beyond 70 m, measured as the
// truncated squared distance against 4900; one that may not be disabled never does.
TEST_F(HumanStateTest, AHumanFarFromThePlayerSwitchesItselfOffOnlyWhenDisableable) {
    struct Case {
        float squaredDistance;
        bool canBeDisabled;
        bool staysActive;
    };
    // 70 squared is 4900. 4900.5 truncates to 4900, which is not greater, so that human stays;
    // 4901 is the first whole value beyond the limit. The last case is well outside and stays
    // because canBeDisabled is false.
    const std::vector<Case> cases = {
        {4899.0f, true, true},
        {4900.5f, true, true},
        {4901.0f, true, false},
        {6000.0f, false, true},
    };
    SpawnPlayer({0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "squared " << c.squaredDistance << ", disableable " << c.canBeDisabled);
        HumanAI& ai = SpawnHuman(
            {0, 0, std::sqrt(c.squaredDistance)}, [&](HumanAI& h) { h.canBeDisabled = c.canBeDisabled; }, false);
        world_.Step();
        EXPECT_EQ(ai.gameObject().activeSelf(), c.staysActive);
        Destroy(ai.gameObject());
        world_.Step();
    }
}

TEST_F(HumanStateTest, AnAlertIsAnsweredOnceEvenAfterARevive) {
    SpawnPlayer({40, 0, 40});
    SceneObject& group = WaypointGroup({{10, 0, 10}, {20, 0, 10}});
    HumanAI& ai = SpawnHuman({10, 0, 10});
    ai.SetState(AIState::Alert);
    ai.SetState(AIState::Alert);
    EventManager::InvokeOnInformAlertEnemiesEvent();
    EXPECT_EQ(ai.State(), AIState::Chase);
    EXPECT_TRUE(ai.Informed);

    ai.SetState(AIState::Idle);
    // Stops the timers begun by Chase; its target check could otherwise turn the idle human back
    // to Chase and hide whether the event did it.
    ai.CancelInvoke();
    EventManager::InvokeOnInformAlertEnemiesEvent();
    EXPECT_EQ(ai.State(), AIState::Idle);

    ai.Revive(*group.transform().GetChild(0));
    ai.SetState(AIState::Alert);
    EventManager::InvokeOnInformAlertEnemiesEvent();
    EXPECT_EQ(ai.State(), AIState::Alert) << "a revive does not forget the answered alert";
    ai.health->TakeDamage(player_, 5);
    EXPECT_EQ(ai.State(), AIState::Chase) << "but a hit still makes it chase";
}

class CountingDrops : public HumanStateTest {
protected:
    // Builds a prefab whose construction bumps made. The counter is captured by reference, so it
    // has to outlive any later use of the prefab.
    Prefab Drop(const std::string& name, int& made) {
        return Prefab{name, [&made, name](SceneObject& root) {
                          root.SetName(name);
                          root.AddComponent<Effect>();
                          ++made;
                      }};
    }
    int cash = 0;
    int blood = 0;
};

TEST_F(CountingDrops, EachActivationCountsOnceAndEachDeathOnce) {
    SpawnPlayer({40, 0, 40});
    SceneObject& group = WaypointGroup({{10, 0, 10}, {20, 0, 10}});
    auto& count = AIPopulation::ActivatedAICount();
    std::vector<HumanAI*> humans;
    for (int i = 0; i < 3; ++i) {
        humans.push_back(&SpawnHuman({10.0f + i, 0, 20}, [&](HumanAI& ai) {
            ai.dollarTemplate = Drop("Cash", cash);
            ai.bloodGrowingEffectTemplate = Drop("Blood", blood);
        }));
    }
    EXPECT_EQ(count, 3);

    HumanAI& victim = *humans[0];
    auto& ear = SceneObject::Create("Ear").AddComponent<Ear>();
    victim.OnDeathEvent.Add({&ear, &Ear::HeardDeath});
    victim.health->TakeDamage(player_, 1000);
    victim.health->stats.onDeath.Raise();  // a second notification of the same death
    EXPECT_EQ(victim.State(), AIState::dead);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ear.heard, 1);
    EXPECT_EQ(cash, 1);
    EXPECT_EQ(blood, 1);
    EXPECT_FALSE(victim.GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(TargetEntries(victim), 0) << "the dead leave the aim's list";

    // Two waits straddle the delay: 0.1 s before it the body is still active, 0.1 s after it the
    // body is switched off and its state reset.
    world_.Advance(HumanAI::kDisableDelay - 0.1f);
    EXPECT_TRUE(victim.gameObject().activeSelf());
    world_.Advance(0.2f);
    EXPECT_FALSE(victim.gameObject().activeSelf());
    EXPECT_EQ(victim.State(), AIState::Patroll) << "pooled bodies wait ready to walk";
    EXPECT_EQ(count, 2) << "going inactive after death lowers nothing twice";

    // Reuse, as the population does it: enable, revive at a spawn point, activate.
    victim.SetEnabled(true);
    victim.canBeDisabled = true;
    // Revive runs while the object is still inactive, so the human is alive again by the time
    // activation puts it back in the scene. The count then goes from 2 to 3.
    victim.Revive(*group.transform().GetChild(1));
    victim.gameObject().SetActive(true);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(victim.health->stats.health, 100);
    EXPECT_FALSE(victim.health->stats.isDead);
    EXPECT_TRUE(victim.GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(victim.waypoints.size(), 2u);

    victim.health->TakeDamage(player_, 1000);
    EXPECT_EQ(count, 2) << "a revived human's death counts again, once";
    EXPECT_EQ(cash, 2);
}

// A pooled human dies and comes back again and again over a session: what it leaves behind in
// its listeners must not grow with every life.
TEST_F(HumanStateTest, LivesOfAPooledHumanLeaveOneRegistrationOnItsDeath) {
    SpawnPlayer({40, 0, 40});
    SceneObject& group = WaypointGroup({{10, 0, 10}, {20, 0, 10}});
    HumanAI& ai = SpawnHuman({10, 0, 10});
    for (int life = 0; life < 3; ++life) {
        ai.health->TakeDamage(player_, 1000);  // the hit makes it chase and lists it, then it dies
        world_.Advance(HumanAI::kDisableDelay + 0.1f);
        ai.SetEnabled(true);
        ai.Revive(*group.transform().GetChild(0));
        ai.gameObject().SetActive(true);
    }
    // Three lives have passed, so a listener added on each and not removed would push these sizes
    // past 1 and 2.
    EXPECT_EQ(ai.OnDeathEvent.size(), 1u);
    EXPECT_EQ(ai.health->stats.onDeath.size(), 2u) << "the Health's own and the human's";
}

TEST_F(HumanStateTest, AfterThePlayerDiesAChaserIdlesThenItsTargetCheckTakesOver) {
    SpawnPlayer({30, 0, 30});
    HumanAI& chaser = SpawnHuman({10, 0, 10});
    HumanAI& walker = SpawnHuman({50, 0, 10});
    // A light hit, enough to start a chase but not to kill; walker is left unhurt so that it gets
    // no target check.
    chaser.health->TakeDamage(player_, 5);
    ASSERT_EQ(chaser.State(), AIState::Chase);
    auto& ear = SceneObject::Create("Ear").AddComponent<Ear>();
    EventManager::AddOnCrosshairActivationEventListener({&ear, &Ear::HeardCrosshair});

    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_EQ(chaser.State(), AIState::Idle);
    EXPECT_EQ(walker.State(), AIState::Idle);
    EXPECT_EQ(ear.heard, 2) << "the crosshair is switched off by each human";
    // Two frames are enough for the chaser's pending check to run and undo the Idle set by the
    // player's death.
    world_.Step(2);
    EXPECT_EQ(chaser.State(), AIState::Chase) << "its target check still runs";
    EXPECT_EQ(walker.State(), AIState::Idle) << "one that never chased has no check";
}

TEST_F(HumanStateTest, AFleeHeadsForARunPointButNeverTheLast) {
    SpawnPlayer({55, 0, 55});
    SceneObject& points = SceneObject::Create("RunPoints");
    const std::vector<Vector3> spots = {{5, 0, 5}, {5, 0, 50}, {50, 0, 5}};
    for (const Vector3& s : spots) SceneObject::Create("Run", &points.transform()).transform().SetPosition(s);
    // Added after its children are in place, then given a step; the size check confirms that it
    // has gathered the three of them.
    points.AddComponent<RandomRunPoints>();
    world_.Step();
    ASSERT_EQ(RandomRunPoints::RunPoints().size(), 3u);

    std::vector<int> chosen(3, 0);
    // If the two allowed points are equally likely, the chance that 40 draws miss one of them is 2
    // to the power of -39, so the random choice should not make this test flicker.
    for (int i = 0; i < 40; ++i) {
        HumanAI& ai = SpawnHuman({30, 0, 30});
        ai.SetState(AIState::Run);
        // Compares the agent's goal with each spot; since the totals must reach 40, a flee to
        // anywhere else would fail the test too.
        for (std::size_t s = 0; s < spots.size(); ++s) chosen[s] += ai.agent->destination() == spots[s] ? 1 : 0;
        Destroy(ai.gameObject());
        world_.Step();
    }
    EXPECT_GT(chosen[0], 0);
    EXPECT_GT(chosen[1], 0);
    EXPECT_EQ(chosen[2], 0);
    EXPECT_EQ(chosen[0] + chosen[1], 40);
}

TEST_F(HumanStateTest, AFleeWithNowhereToRunLeavesTheHumanWhereItIs) {
    SpawnPlayer({55, 0, 55});
    HumanAI& ai = SpawnHuman({30, 0, 30});
    const Vector3 before = ai.agent->destination();
    ai.SetState(AIState::Run);
    EXPECT_EQ(ai.agent->destination(), before);
    EXPECT_TRUE(ai.canBeDisabled);
}

TEST_F(HumanStateTest, TheTraceKeepsStateChangesFewAndEveryDeathAndRevive) {
    TempDir dir;
    const std::string path = (dir.path() / "run.jsonl").string();
    std::string error;
    TraceWriter* trace = TraceWriter::Open(world_.engine(), path, error);
    ASSERT_NE(trace, nullptr) << error;
    SpawnPlayer({55, 0, 55});
    SceneObject& group = WaypointGroup({{10, 0, 10}, {20, 0, 10}});
    std::vector<HumanAI*> crowd;
    for (int i = 0; i < 10; ++i) crowd.push_back(&SpawnHuman({10.0f + i, 0, 20}, {}, true, fmt::format("H{}", i)));
    world_.Step();
    for (HumanAI* ai : crowd) ai->SetState(AIState::Idle);  // the same state again: no change to write
    EventManager::InvokeOnPlayerDeathEvent();               // still Idle, nothing to write
    // Ten changes fall in one frame, but just the frame's share of them is written. The step after
    // it starts a new frame with a fresh share, leaving room for the chase and revive lines.
    for (HumanAI* ai : crowd) ai->SetState(AIState::Patroll);
    world_.Step();
    crowd[0]->health->TakeDamage(player_, 1000);
    crowd[0]->Revive(*group.transform().GetChild(0));
    // Closed before reading, so buffered lines are in the file.
    ASSERT_TRUE(trace->Close());

    std::vector<std::string> states, others;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.find(R"("type":"ai_state")") != std::string::npos) states.push_back(line);
        if (line.find(R"("type":"ai_death")") != std::string::npos ||
            line.find(R"("type":"ai_revive")") != std::string::npos) {
            others.push_back(line);
        }
    }
    ASSERT_EQ(states.size(), static_cast<std::size_t>(AITrace::kStateLinesPerFrame) + 2)
        << "the frame's share of Idle to Patroll, then the next frame's chase and revive";
    // Indices 4 and 5 rely on a share of 4 lines: 0 to 3 come from the crowd's change, 4 from the
    // hit and 5 from the revive. The move from Chase to dead has no state line, as the death line
    // stands for it.
    EXPECT_NE(states[0].find(R"("name":"H0","from":"Idle","to":"Patroll")"), std::string::npos) << states[0];
    EXPECT_NE(states[4].find(R"("from":"Patroll","to":"Chase")"), std::string::npos) << states[4];
    EXPECT_NE(states[5].find(R"("from":"dead","to":"Patroll")"), std::string::npos) << states[5];
    ASSERT_EQ(others.size(), 2u);
    EXPECT_NE(others[0].find(R"("type":"ai_death","name":"H0")"), std::string::npos) << others[0];
    EXPECT_NE(others[1].find(R"("type":"ai_revive","name":"H0")"), std::string::npos) << others[1];
}

}  // namespace
}  // namespace rp::test
