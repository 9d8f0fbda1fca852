/*
 * Exercises the pools of effects and vehicles: how they are filled, which entry a request gets,
 * when an effect is hidden again, and the rule of a single manager. The fixture builds one
 * PoolManager with its templates set and steps once before each test. Tests then request effects,
 * advance the clock and read the pool lists directly.
 */
#include <gtest/gtest.h>

#include "core/PoolManager.h"
#include "platform/scene/Objects.h"
#include "platform/time/Clock.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

Prefab InactiveEffect(const char* name) {
    return Prefab{name, [](SceneObject& root) { root.SetActive(false); }};
}

class Pools : public ::testing::Test {
protected:
    Pools() {
        world.Build("Gameplay", [&](Scene&) {
            pool = &SceneObject::Create("Pools").AddComponent<PoolManager>();
            pool->bloodHitEffectTemplate = InactiveEffect("Blood");
            pool->genericHitEffectTemplate = InactiveEffect("Spark");
            pool->vehicleTemplates = {Prefab{"Taxi", {}}, Prefab{"Van", {}}};
            pool->spawnVehicles = true;
            pool->maxActivatableCars = 3;
        });
        world.Step();
    }
    int ShowingBlood() const {
        int n = 0;
        // Entries are dereferenced unchecked, so this must not be called once a test has destroyed
        // one.
        for (auto& e : pool->bloodHitEffectList) n += e->activeSelf() ? 1 : 0;
        return n;
    }
    TestWorld world{0.1f};
    PoolManager* pool = nullptr;
};

TEST_F(Pools, AreFilledOnceWithFreeEntries) {
    EXPECT_EQ(pool->bloodHitEffectList.size(), 5u);
    EXPECT_EQ(pool->genericHitEffectList.size(), 5u);
    // Five vehicles come from two templates and a limit of 3, so the pool's size follows neither
    // number.
    ASSERT_EQ(pool->vehicles.size(), 5u);
    EXPECT_EQ(ShowingBlood(), 0);
    EXPECT_EQ(pool->GetVehicle(), pool->vehicles[0].get());
    EXPECT_EQ(&pool->vehicles[0]->transform().parent()->gameObject(), &pool->gameObject());
}

TEST_F(Pools, SixHitsOnFiveEntriesShowFiveAndAFreedEntryIsReusedFirst) {
    // Requests 0 to 4 take all five entries. The sixth, at x 5, finds none free, and the last
    // entry still standing at x 4 shows that it was not taken over.
    for (int i = 0; i < 6; ++i) pool->ShowBloodEffectAtPosition({static_cast<float>(i), 0, 0});
    EXPECT_EQ(ShowingBlood(), 5);
    EXPECT_FLOAT_EQ(pool->bloodHitEffectList[4]->transform().position().x, 4.0f);

    world.Advance(0.6f);
    EXPECT_EQ(ShowingBlood(), 0);
    pool->ShowBloodEffectAtPosition({9, 0, 0});
    EXPECT_TRUE(pool->bloodHitEffectList[0]->activeSelf());
    EXPECT_FLOAT_EQ(pool->bloodHitEffectList[0]->transform().position().x, 9.0f);
}

TEST_F(Pools, AnEffectLeavesOnTimeWhileTheGameIsPaused) {
    // With the scale at zero, scaled time stands still, so the effect's lifetime has to run on
    // unscaled time.
    Time::SetTimeScale(0.0f);
    pool->ShowGenericEffectAtPosition({});
    EXPECT_TRUE(pool->genericHitEffectList[0]->activeSelf());
    world.Advance(0.6f);
    EXPECT_FALSE(pool->genericHitEffectList[0]->activeSelf());
}

TEST_F(Pools, ADestroyedEntryIsLeftAlone) {
    pool->ShowBloodEffectAtPosition({});
    // Destroyed while its hiding is still due; when that time comes the entry must be skipped. The
    // list keeps the slot, which then reads as empty.
    Destroy(*pool->bloodHitEffectList[0]);
    world.Advance(0.6f);
    EXPECT_FALSE(pool->bloodHitEffectList[0]);
}

TEST_F(Pools, OneCarBeyondTheLimitMayStillBecomeActive) {
    // The limit is 3 and a count equal to it still passes, so a fourth car may start and a fifth
    // may not.
    pool->currentActiveCars = 3;
    EXPECT_TRUE(pool->CanActivateNewCar());
    pool->currentActiveCars = 4;
    EXPECT_FALSE(pool->CanActivateNewCar());
}

TEST_F(Pools, ASecondPoolManagerRemovesItself) {
    auto& second = SceneObject::Create("Again").AddComponent<PoolManager>();
    // After the step the plain reference must not be used any more; the Ref is what can tell that
    // the component is gone.
    Ref<PoolManager> ref(second);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(PoolManager::Instance.get(), pool);
}

}  // namespace
}  // namespace rp
