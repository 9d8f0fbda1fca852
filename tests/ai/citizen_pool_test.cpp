/*
 * Checks the pool of city humans: how it is filled, handed out, grouped into mission enemies and
 * taken back. Townsfolk describes one human, Pool waits until the controller has made the
 * requested number, and the tests then activate humans one by one or spawn them as groups at the
 * first point of a waypoint group. Hits and deaths travel from a human's health through the pool
 * to the event manager, where Tally counts the alerts and completions. Checkpoint groups and story
 * waves share the checkpointEnemies list but follow different rules for it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "ai/CitizenAIController.h"
#include "core/EventManager.h"
#include "missions/CheckPointData.h"
#include "platform/scene/Objects.h"
#include "tests/ai/HumanFixture.h"
#include "weapons/AIWeapon.h"

namespace rp::test {
namespace {

/// Counts the alerts and checkpoint completions the pool raises.
struct Tally : Component {
    // Each listener is a pair of this object and a method; OnDisable has to pass the same pairs
    // for the removal to match what was added.
    void OnEnable() override {
        EventManager::AddOnInformAlertEnemiesEventListener({this, &Tally::Alert});
        EventManager::AddOnCheckpointCompleteEventListener({this, &Tally::Complete});
    }
    void OnDisable() override {
        EventManager::RemoveOnInformAlertEnemiesEventListener({this, &Tally::Alert});
        EventManager::RemoveOnCheckpointCompleteEventListener({this, &Tally::Complete});
    }
    void Alert() { ++alerts; }
    void Complete() { ++completions; }
    int alerts = 0;
    int completions = 0;
};

/// A pool of humans built as the city's templates build them, each with a gun in its hand.
class CitizenPoolTest : public HumanTest {
protected:
    CitizenPoolTest() {
        BakeGround();
        SpawnPlayer({55, 0, 55});
        // The pool is given a single point, but a human patrols all the points under that point's
        // parent, three in this group.
        spawn_ = &WaypointGroup({{10, 0, 10}, {10, 0, 20}, {20, 0, 20}}).transform().children().front()->gameObject();
        tally_ = &SceneObject::Create("Tally").AddComponent<Tally>();
    }

    static Prefab Townsfolk() {
        return {"Townsfolk", [](SceneObject& h) {
                    h.SetLayer(kHumanLayer);
                    auto& body = h.AddComponent<BoxCollider>();
                    body.SetCenter({0, 1, 0});
                    body.SetSize({0.6f, 2.0f, 0.6f});
                    h.AddComponent<NavMeshAgent>().SetStoppingDistance(0.5f);
                    h.AddComponent<Animator>().SetController(SharedHumanoidController());
                    h.AddComponent<Health>().useHitReaction = false;
                    auto& shooting = h.AddComponent<AIShootingSystem>();
                    // Every human gets a gun object, armed or not. Whether it may be used is
                    // decided by hasGun when the pool hands the human out.
                    shooting.currentGun = &SceneObject::Create("Gun", &h.transform()).AddComponent<AIWeapon>();
                    h.AddComponent<HumanAI>();
                }};
    }

    /// The pool, made as the game makes it: two seconds after the player, one human at a time.
    CitizenAIController& Pool(int population, int maxActive = 10) {
        SceneObject& root = SceneObject::Create("CitizenAIController");
        root.transform().SetPosition({30, 0, 50});
        auto& pool = root.AddComponent<CitizenAIController>();
        // These values are set after the component is added, which is early enough because the
        // first human is made only after kCreateDelay.
        pool.humanPopulation = population;
        pool.maxActivatedAICount = maxActive;
        pool.humanAI = {Townsfolk()};
        // The limit allows 0.2 s for each human plus a spare second. EXPECT is used because ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(RunUntil([&] { return static_cast<int>(pool.humanAIList.size()) == population; },
                             CitizenAIController::kCreateDelay + 0.2f * static_cast<float>(population) + 1.0f));
        return pool;
    }

    // The damage has to exceed a human's health for this to kill; no attacker is named.
    static void Kill(HumanAI& ai) { ai.health->TakeDamage(nullptr, 1000); }

    SceneObject* spawn_ = nullptr;
    Tally* tally_ = nullptr;
};

TEST_F(CitizenPoolTest, ThePoolIsMadeOnceInactiveAndItsArmedOnesReachTenTheOthersThree) {
    CitizenAIController& pool = Pool(40);
    // The player already spawned in the fixture, so this is the second spawn. The wait that
    // follows is long enough for another round of making humans to have begun.
    EventManager::InvokeOnPlayerSpawnedEvent(player_);
    world_.Advance(CitizenAIController::kCreateDelay + 5.0f);
    ASSERT_EQ(pool.humanAIList.size(), 40u) << "a second spawn of the player makes no second pool";
    EXPECT_EQ(AIPopulation::ActivatedAICount(), 0);
    int armed = 0;
    for (const Ref<HumanAI>& entry : pool.humanAIList) {
        HumanAI& ai = *entry;
        EXPECT_FALSE(ai.gameObject().activeSelf());
        // Humans activated earlier in the loop stay active, so the first inactive one is always
        // the entry the loop has reached.
        ASSERT_EQ(pool.ActivateNewAI(spawn_->transform(), true), &ai) << "the first inactive one, in pool order";
        armed += ai.hasGun ? 1 : 0;
        EXPECT_FLOAT_EQ(ai.reachingDistance, ai.hasGun ? 10.0f : 3.0f) << ai.gameObject().name();
        EXPECT_EQ(ai.State(), AIState::Patroll);
        EXPECT_TRUE(ai.canBeDisabled);
        EXPECT_EQ(ai.waypoints.size(), 3u) << "patrols the spawn point's group";
        // Starting a chase is what brings out a gun, so this is the moment when an unarmed human
        // could wrongly show one.
        ai.SetState(AIState::Chase);
        EXPECT_EQ(ai.shootingSystem->currentGun->gameObject().activeSelf(), ai.hasGun)
            << "an unarmed hand never shows the template's gun";
    }
    EXPECT_GT(armed, 0);
    // Of 40 humans about 4 are expected to be armed; the two bounds accept 1 to 11.
    EXPECT_LT(armed, 12) << "about one in ten";
    // Pool was made with its default limit of 10, yet all 40 are active: ActivateNewAI does not
    // apply the limit itself, it only shows in canActivateNewAI.
    EXPECT_EQ(AIPopulation::ActivatedAICount(), 40);
}

TEST_F(CitizenPoolTest, AnExhaustedPoolGivesNoneAndAGroupHoldsOnlyWhatWasLeft) {
    // The spawn trigger's limit is not the groups': they take from the pool whatever it holds.
    CitizenAIController& pool = Pool(6, 0);
    for (int i = 0; i < 4; ++i) ASSERT_NE(pool.ActivateNewAI(spawn_->transform(), true), nullptr);
    EXPECT_FALSE(pool.canActivateNewAI());

    // Four of the six are out already, so a group of 4 gets the 2 that are left and no error is
    // raised.
    pool.SpawnCheckpointEnemies({4, ""}, spawn_->transform());
    ASSERT_EQ(pool.checkpointEnemies.size(), 2u);
    for (const Ref<HumanAI>& enemy : pool.checkpointEnemies) {
        EXPECT_EQ(enemy->State(), AIState::Alert);
        EXPECT_FALSE(enemy->canBeDisabled) << "a mission enemy never walks back to the pool";
        EXPECT_EQ(enemy->gameObject().name(), "New activated AI");
    }
    EXPECT_NE(pool.checkpointEnemies[0]->transform().position(), pool.checkpointEnemies[1]->transform().position())
        << "each member stands at its own offset";
    EXPECT_EQ(pool.ActivateNewAI(spawn_->transform(), true), nullptr);

    // A new checkpoint group replaces the list. The two earlier enemies are still active, but with
    // nobody left to hand out the list ends up empty.
    pool.SpawnCheckpointEnemies({3, ""}, spawn_->transform());
    EXPECT_TRUE(pool.checkpointEnemies.empty());
    EXPECT_EQ(tally_->completions, 0) << "an empty group is left to the checkpoint to notice";
}

TEST_F(CitizenPoolTest, TheFirstHitAlertsTheWholeGroupOnce) {
    CitizenAIController& pool = Pool(5);
    pool.SpawnCheckpointEnemies({3, ""}, spawn_->transform());
    ASSERT_EQ(pool.checkpointEnemies.size(), 3u);
    // The one in the middle is hit, so the other two can only have learned of it through the
    // group.
    pool.checkpointEnemies[1]->health->TakeDamage(player_, 5);
    EXPECT_EQ(tally_->alerts, 1);
    EXPECT_TRUE(pool.enemyAlert);
    for (const Ref<HumanAI>& enemy : pool.checkpointEnemies) EXPECT_EQ(enemy->State(), AIState::Chase);

    pool.checkpointEnemies[0]->health->TakeDamage(player_, 5);
    pool.checkpointEnemies[2]->health->TakeDamage(player_, 5);
    EXPECT_EQ(tally_->alerts, 1) << "later hits on the same group raise nothing";

    // Two of the five humans are still free. The list now holds only the new enemy, and spawning
    // it has made the pool ready to raise an alert again.
    pool.SpawnCheckpointEnemies({1, ""}, spawn_->transform());
    pool.checkpointEnemies[0]->health->TakeDamage(player_, 5);
    EXPECT_EQ(tally_->alerts, 2) << "the next group has its own first hit";
}

TEST_F(CitizenPoolTest, OnlyTheLastCheckpointDeathCompletesItAndAStoryWaveNeverDoes) {
    CitizenAIController& pool = Pool(8);
    pool.SpawnCheckpointEnemies({3, ""}, spawn_->transform());
    // A copy, because each death takes its enemy out of the pool's list and would shift the
    // indexes used below.
    const std::vector<Ref<HumanAI>> group = pool.checkpointEnemies;
    Kill(*group[0]);
    Kill(*group[2]);
    EXPECT_EQ(tally_->completions, 0);
    EXPECT_EQ(pool.checkpointEnemies.size(), 1u);
    Kill(*group[1]);
    // By now the list is empty, and an empty list alone must not count as one more completion.
    group[1]->health->stats.onDeath.Raise();  // the same death told twice
    EXPECT_EQ(tally_->completions, 1);
    EXPECT_TRUE(pool.checkpointEnemies.empty());

    // Three of the eight humans are dead and not yet back, so the two waves take four of the
    // remaining five.
    pool.SpawnEnemiesStoryMode(2, spawn_->transform());
    pool.SpawnEnemiesStoryMode(2, spawn_->transform());
    ASSERT_EQ(pool.checkpointEnemies.size(), 4u) << "waves add to the list";
    // Iterates over a copy, so the loop stays valid whatever a death does to the pool's own list.
    for (const Ref<HumanAI>& enemy : std::vector<Ref<HumanAI>>(pool.checkpointEnemies)) Kill(*enemy);
    EXPECT_EQ(tally_->completions, 1) << "a story wave's deaths raise nothing";
    // Checkpoint deaths shorten the list, story deaths do not; code that reads its size as the
    // number still alive would be wrong after a wave.
    EXPECT_EQ(pool.checkpointEnemies.size(), 4u) << "its dead stay listed";

    // The dead go back to the pool and come out again as anyone else would.
    world_.Advance(HumanAI::kDisableDelay + 0.5f);
    EXPECT_FALSE(group[0]->gameObject().activeSelf());
    EXPECT_NE(pool.ActivateNewAI(spawn_->transform(), true), nullptr);
}

}  // namespace
}  // namespace rp::test
