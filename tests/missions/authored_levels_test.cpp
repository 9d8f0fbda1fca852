/*
 * Reads the shipped checkpoint levels against generated cities, then plays them through. The first
 * test loads the file for three seeds and counts the goals. The second builds one street from the
 * plans for seed 1 and takes the player through each level in file order: start, checkpoint, goal,
 * reward. The street is kept for the whole run, so the level index, the pool of citizens and the
 * cash paid carry over, and each pass has to leave it ready for the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/city/CityGenerator.h"
#include "content/city/CitySettingsFile.h"
#include "core/PreferenceKeys.h"
#include "missions/MissionPerson.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "tests/missions/StoryStreet.h"
#include "vehicles/CarComponents.h"

namespace rp {
namespace {

using test::StoryStreet;

// The macro has to be a string literal, since the two parts are joined at compile time.
const char* kDataDir = RIDGEPORT_SOURCE_DIR "/assets/data";

// Only the seed is replaced; the other settings stay as shipped, so the layouts differ by seed
// alone.
CityLayout City(std::uint64_t seed) {
    CitySettingsLoad settings = CitySettingsFile::Load(std::string(kDataDir) + "/city.json");
    EXPECT_TRUE(settings.settings) << settings.error;
    settings.settings->seed = seed;
    return CityGenerator::Generate(*settings.settings);
}

// The shipped levels read for cities of other seeds too (their spots are named, not placed), and
// use every goal at least twice.
TEST(AuthoredLevels, TheShippedFileFitsTheCityOfAnySeedAndUsesEveryGoalTwice) {
    for (std::uint64_t seed : {1u, 2u, 20261222u}) {
        SCOPED_TRACE(seed);
        CheckpointLevelsLoad load =
            CheckpointLevelsFile::Load(std::string(kDataDir) + "/" + CheckpointLevelsFile::kFileName, City(seed));
        ASSERT_TRUE(load.levels) << load.error;
        // Four goals at two levels each need at least eight levels.
        EXPECT_GE(load.levels->size(), 8u);
        for (CheckpointGoal goal :
             {CheckpointGoal::Fight, CheckpointGoal::Item, CheckpointGoal::Hostage, CheckpointGoal::Vehicle}) {
            EXPECT_GE(std::count_if(load.levels->begin(), load.levels->end(),
                                    [&](const CheckpointLevelPlan& p) { return p.goal == goal; }),
                      2)
                << static_cast<int>(goal);
        }
    }
}

// Every shipped level played through in the city's layout, the player and what he delivers put
// down at each point in turn: a level that cannot be finished fails here.
TEST(AuthoredLevels, EveryLevelCanBeFinishedInOrder) {
    const CityLayout city = City(1);
    CheckpointLevelsLoad load =
        CheckpointLevelsFile::Load(std::string(kDataDir) + "/" + CheckpointLevelsFile::kFileName, city);
    ASSERT_TRUE(load.levels) << load.error;
    const std::vector<CheckpointLevelPlan>& plans = *load.levels;
    // Eight citizens cover the largest group a level may ask for, as the file's reader accepts 0
    // to 8 enemies.
    StoryStreet s(plans, 8);
    ASSERT_EQ(s.citizens->humanAIList.size(), 8u);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const CheckpointLevelPlan& plan = plans[i];
        SCOPED_TRACE(plan.number);
        // Finishing the previous level must have moved the manager on by itself; nothing here sets
        // the index.
        ASSERT_EQ(s.levels->levelIndex, static_cast<int>(i));

        s.Teleport(plan.start.position);
        ASSERT_EQ(s.PopupTitle(), "Mission");
        EXPECT_EQ(s.PopupBody(), plan.objective);
        s.Answer(true);
        // The group is sent on Start, while the player is still at the start area.
        EXPECT_EQ(s.citizens->checkpointEnemies.size(), static_cast<std::size_t>(plan.enemies));

        s.Teleport(plan.checkpoint.position);
        // With enemies, the alert comes first and is answered before the kills. With none, walking
        // in has already cleared the checkpoint, and its closing words wait for the AnswerAll
        // below.
        if (plan.enemies > 0) {
            EXPECT_EQ(s.PopupBody(), plan.areaDialogue);
            s.AnswerAll();
            s.KillCheckpointEnemies();
        }
        // The expected count is 1 in every pass, so it has to begin again with each level.
        EXPECT_EQ(s.levels->checkpointCompleted, 1);
        s.AnswerAll();

        switch (plan.goal) {
            case CheckpointGoal::Fight:
                s.Teleport(plan.end.position);
                break;
            case CheckpointGoal::Item:
                s.Teleport(plan.target.position);
                s.AnswerAll();
                s.Teleport(plan.end.position);
                break;
            case CheckpointGoal::Hostage: {
                s.Teleport(plan.target.position);
                ASSERT_EQ(s.PopupTitle(), "Thank you!");
                s.AnswerAll();
                // The search is by type and not by level, so a single result also shows that a
                // hostage rescued earlier is gone.
                std::vector<MissionPerson*> people = FindObjectsOfType<MissionPerson>();
                ASSERT_EQ(people.size(), 1u);
                // The end point waits for the hostage, so he is moved while the player stays
                // behind.
                s.Move(people[0]->gameObject(), plan.end.position);
                break;
            }
            case CheckpointGoal::Vehicle: {
                SceneObject* car = s.levels->levelVehicle.get();
                ASSERT_TRUE(car && car->activeInHierarchy());
                CarComponents* components = car->GetComponent<CarComponents>();
                EXPECT_TRUE(components->handleTrigger->activeSelf()) << "the car opens once the checkpoint is clear";
                // What the car does as the player climbs in (its own test covers that part).
                EventManager::InvokeOnGotMissionVehicleEvent(0);
                s.Move(*car, plan.end.position + Vector3{0, 0.5f, 0});
                break;
            }
        }
        ASSERT_EQ(s.PopupTitle(), "Mission Complete");
        s.Answer();
        ASSERT_FALSE(s.cash->paid.empty());
        EXPECT_EQ(s.cash->paid.back(), plan.reward);
        // Takes the player off the end point, so that the next start area is entered from outside.
        s.Teleport(StoryStreet::kAside);
        s.AnswerAll();
        // Minutes pass between levels in play: the fallen go back to the pool.
        s.world().Advance(HumanAI::kDisableDelay + 1.0f);
    }
    EXPECT_TRUE(s.levels->allLevelsDone());
    // The default of -1 keeps a missing key from passing: the last index of a list with levels in
    // it is 0 or more.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKey::levelIndex, -1), static_cast<int>(plans.size()) - 1)
        << "the last level stays stored";
}

}  // namespace
}  // namespace rp
