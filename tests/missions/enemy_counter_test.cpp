/*
 * Checks that a level counts enemy deaths and switches its exit on at the target. The level is
 * created before the kills and is never told of them by the test.
 */
#include <gtest/gtest.h>

#include "missions/StoryModeLevelData.h"
#include "tests/ai/HumanFixture.h"

namespace rp {
namespace {

class EnemyCounter : public test::HumanTest {
protected:
    // The exit starts switched off, so finding it on later is the level's doing.
    StoryModeLevelData& Level(bool counting, std::int32_t target) {
        SceneObject& root = SceneObject::Create("Level");
        auto& level = root.AddComponent<StoryModeLevelData>();
        level.enemy_counter_check = counting;
        level.enemiesToKill = target;
        cube = &SceneObject::Create("Exit", &root.transform());
        cube->SetActive(false);
        level.cube_on = cube;
        return level;
    }
    void Kill(int count) {
        for (int i = 0; i < count; ++i) {
            HumanAI& ai = SpawnHuman({static_cast<float>(i) * 2.0f, 0, 10}, {}, false);
            ai.health->TakeDamage(nullptr, 1000);
            // A step after each hit lets the deaths come one at a time.
            world_.Step();
        }
    }
    SceneObject* cube = nullptr;
};

TEST_F(EnemyCounter, TheFifthDeathOfAKillTargetOfFiveBringsInTheExitOnce) {
    SpawnPlayer({30, 0, 30});
    StoryModeLevelData& level = Level(true, 5);
    Kill(4);
    EXPECT_FALSE(cube->activeSelf());
    Kill(1);
    EXPECT_TRUE(cube->activeSelf());
    EXPECT_EQ(level.totalEnemiesKilled, 5);
    // Switched off by hand, so that a sixth or seventh death switching it on again would show.
    cube->SetActive(false);
    Kill(2);
    EXPECT_FALSE(cube->activeSelf()) << "deaths past the target do nothing more";
}

TEST_F(EnemyCounter, ALevelThatDoesNotCountIgnoresDeaths) {
    SpawnPlayer({30, 0, 30});
    // A target of 1 would be reached by the first of the two deaths if they counted.
    StoryModeLevelData& level = Level(false, 1);
    Kill(2);
    EXPECT_EQ(level.totalEnemiesKilled, 0);
    EXPECT_FALSE(cube->activeSelf());
}

}  // namespace
}  // namespace rp
