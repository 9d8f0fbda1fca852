#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/DrivableVehicles.h"
#include "content/prefabs/VehicleModels.h"
#include "core/PreferenceKeys.h"
#include "missions/LevelsManager.h"
#include "missions/MissionPerson.h"
#include "packages/vehicles/DriveVehicle.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "tests/missions/StoryStreet.h"
#include "vehicles/CarComponents.h"

namespace rp {
namespace {

using test::StoryStreet;

LevelSpot Spot(float x, float z) { return LevelSpot{"", {x, 0.0f, z}, 0.0f, 4.0f}; }

// A level laid out along +X: start at the origin, checkpoint 30 m on, target 45 m, end 60 m, and
// the mission car's bay beside the start.
CheckpointLevelPlan Plan(CheckpointGoal goal, int enemies = 0, int number = 1) {
    CheckpointLevelPlan p;
    p.number = number;
    p.goal = goal;
    p.objective = "Go and see";
    p.reward = 250;
    p.start = Spot(0, 0);
    p.checkpoint = Spot(30, 0);
    p.enemies = enemies;
    p.areaDialogue = "They are here";
    p.endDialogue = "All clear";
    p.target = Spot(45, 0);
    p.itemName = "Parcel";
    p.vehicleBay = Spot(8, 10);
    p.end = Spot(60, 0);
    return p;
}

SceneObject* EndPoint(LevelsManager& levels) { return levels.currentLevelCheckpoint()->levelEndPoint.get(); }

void StartFirstMission(StoryStreet& s) {
    s.Teleport({0, 0, 0});
    ASSERT_EQ(s.PopupTitle(), "Mission");
    s.Answer(true);
}

// A checkpoint whose enemies never came clears the moment the player walks in, whether the pool
// had nobody free or the scene has no pool at all; the area then has nothing more to say.
TEST(LevelArea, EnteredWithNoEnemyAvailableClearsAtOnceAndASecondEntryDoesNothing) {
    for (std::optional<int> pool : {std::optional<int>(0), std::optional<int>()}) {
        SCOPED_TRACE(pool ? "a pool with nobody in it" : "no pool");
        StoryStreet s({Plan(CheckpointGoal::Fight, 3)}, pool);
        StartFirstMission(s);
        EXPECT_EQ(s.levels->checkpointCompleted, 0);
        s.Teleport({30, 0, 0});
        EXPECT_EQ(s.levels->checkpointCompleted, 1);
        EXPECT_EQ(s.PopupTitle(), "Alert!");
        EXPECT_EQ(s.PopupBody(), "All clear") << "the cleared checkpoint's words, not the alert's";
        EXPECT_TRUE(EndPoint(*s.levels)->activeSelf());
        s.Answer();
        s.Teleport({-40, 0, 0});
        s.Teleport({30, 0, 0});
        EXPECT_EQ(s.levels->checkpointCompleted, 1);
        EXPECT_FALSE(s.PopupUp());
    }
}

// With enemies there, walking in alerts them instead; the last one down clears the checkpoint.
TEST(LevelArea, EnemiesWaitingThereAreAlertedAndTheLastDeathClearsTheCheckpoint) {
    StoryStreet s({Plan(CheckpointGoal::Fight, 2)}, 4);
    StartFirstMission(s);
    ASSERT_EQ(s.citizens->checkpointEnemies.size(), 2u);
    s.Teleport({30, 0, 0});
    EXPECT_EQ(s.PopupTitle(), "Alert!");
    EXPECT_EQ(s.PopupBody(), "They are here");
    EXPECT_EQ(s.levels->checkpointCompleted, 0);
    EXPECT_FALSE(EndPoint(*s.levels)->activeSelf());
    s.Answer();
    s.KillCheckpointEnemies();
    EXPECT_EQ(s.levels->checkpointCompleted, 1);
    EXPECT_EQ(s.PopupBody(), "All clear");
    EXPECT_TRUE(EndPoint(*s.levels)->activeSelf());
}

TEST(LevelStartArea, CancelThenStayingAsksNoMoreLeavingAndComingBackAsksAgain) {
    StoryStreet s({Plan(CheckpointGoal::Fight)});
    SceneObject* checkpoint = s.levels->currentLevelCheckpoint()->spawnPoints[0].get();
    s.Teleport({0, 0, 0});
    ASSERT_EQ(s.PopupTitle(), "Mission");
    EXPECT_EQ(s.PopupBody(), "Go and see");
    s.Answer(false);
    s.Teleport({0.5f, 0, 0.5f});
    s.world().Step(30);
    EXPECT_FALSE(s.PopupUp()) << "Cancel, then standing in the area";
    EXPECT_FALSE(checkpoint->activeSelf());
    s.Teleport({-20, 0, 0});
    s.Teleport({0, 0, 0});
    ASSERT_TRUE(s.PopupUp());
    EXPECT_EQ(s.PopupTitle(), "Mission");
    s.Answer(true);
    EXPECT_TRUE(checkpoint->activeSelf()) << "Start begins the mission";
    // A running mission is never offered again: a second Start would send a second group.
    s.Teleport({-20, 0, 0});
    s.Teleport({0, 0, 0});
    EXPECT_FALSE(s.PopupUp());
}

// The end point offers the reward; only "Collect" pays it, once. The next level is then offered
// and stored, and the last one, once done, leaves the stored level where it was.
TEST(LevelEndPoint, TheRewardIsPaidOnlyOnCollectAndTheNextLevelIsStored) {
    CheckpointLevelPlan second = Plan(CheckpointGoal::Fight, 0, 2);
    second.reward = 400;
    StoryStreet s({Plan(CheckpointGoal::Fight), second});
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        StartFirstMission(s);
        s.Teleport({30, 0, 0});
        s.AnswerAll();
        s.Teleport({60, 0, 0});
        ASSERT_EQ(s.PopupTitle(), "Mission Complete");
        EXPECT_EQ(s.PopupBody(), level == 0 ? "Mission reward 250 Cash" : "Mission reward 400 Cash");
        EXPECT_EQ(s.cash->paid.size(), static_cast<std::size_t>(level)) << "nothing paid before Collect";
        s.Answer();
        ASSERT_EQ(s.cash->paid.size(), static_cast<std::size_t>(level + 1));
        EXPECT_EQ(s.cash->paid.back(), level == 0 ? 250 : 400);
        EXPECT_EQ(PlayerPrefs::GetInt(PrefKey::levelIndex, -1), 1);
        s.Teleport({-20, 0, 0});
    }
    EXPECT_TRUE(s.levels->allLevelsDone());
    EXPECT_EQ(s.levels->currentCarearLevel(), nullptr);
}

// The end point of a delivery waits for what the level sends there: the player with an item
// level's item, a mission object (the hostage) otherwise; the other never completes it.
TEST(LevelEndPoint, AnItemEndPointWantsThePlayerAndAHostageEndPointTheHostage) {
    {
        StoryStreet s({Plan(CheckpointGoal::Item)});
        StartFirstMission(s);
        s.Teleport({30, 0, 0});
        s.AnswerAll();
        EXPECT_FALSE(EndPoint(*s.levels)->activeSelf()) << "the item first";
        s.Teleport({45, 0, 0});
        EXPECT_EQ(s.PopupTitle(), "Item picked!");
        s.AnswerAll();
        EXPECT_TRUE(EndPoint(*s.levels)->activeSelf());
        s.Teleport({60, 0, 0});
        EXPECT_EQ(s.PopupTitle(), "Mission Complete");
    }
    {
        StoryStreet s({Plan(CheckpointGoal::Hostage)});
        StartFirstMission(s);
        s.Teleport({30, 0, 0});
        s.AnswerAll();
        s.Teleport({45, 0, 0});
        EXPECT_EQ(s.PopupTitle(), "Thank you!");
        s.AnswerAll();
        s.Teleport({60, 0, 0});
        EXPECT_FALSE(s.PopupUp()) << "the player alone at a hostage's end point";
        std::vector<MissionPerson*> people = FindObjectsOfType<MissionPerson>();
        ASSERT_EQ(people.size(), 1u);
        s.Move(people[0]->gameObject(), {60, 0, 1});
        EXPECT_EQ(s.PopupTitle(), "Mission Complete");
    }
}

// A freed hostage climbs in beside the player once he sits at the wheel, and the car bringing
// him to the end point finishes the rescue. He leaves the car behind him: taken empty to the next
// hostage's end point, it finishes nothing.
TEST(MissionPerson, TheFreedHostageRidesInThePlayersCarToTheEndPointAndLeavesItEmpty) {
    DriveVehicle* drive = nullptr;
    CarComponents* car = nullptr;
    StoryStreet s({Plan(CheckpointGoal::Hostage, 0, 1), Plan(CheckpointGoal::Hostage, 0, 2)}, std::nullopt,
                  [&](SceneObject& p) {
                      drive = &p.AddComponent<DriveVehicle>();
                      car = &MakeDrivable(BuildCar(CarStyle::Sedan, CarPaint::kRed, {45, 0, 8}, 0.0f));
                  });
    auto freeHostage = [&] {
        StartFirstMission(s);
        s.Teleport({30, 0, 0});
        s.AnswerAll();
        s.Teleport({45, 0, 0});
        ASSERT_EQ(s.PopupTitle(), "Thank you!");
        s.AnswerAll();
        ASSERT_TRUE(EndPoint(*s.levels)->activeSelf());
    };
    auto takeTheWheel = [&] {
        s.Teleport(car->handleTrigger->transform().position());
        ASSERT_EQ(drive->vehicleInReach(), &car->gameObject());
        drive->GetIn();
        for (int i = 0; i < 300 && !drive->seated(); ++i) s.world().Step();
        ASSERT_TRUE(drive->seated());
    };

    freeHostage();
    std::vector<MissionPerson*> people = FindObjectsOfType<MissionPerson>();
    ASSERT_EQ(people.size(), 1u);
    MissionPerson& person = *people[0];
    const Ref<SceneObject> personObject = &person.gameObject();
    takeTheWheel();
    EXPECT_NE(person.ai->State(), AIState::InCar) << "too far from the car to climb in";
    // He catches up with the car (the street has no walkable mesh to bring him).
    s.Move(person.gameObject(), car->transform().TransformPoint({2.0f, 0.0f, 0.0f}));
    s.world().Advance(0.3f);
    EXPECT_EQ(person.ai->State(), AIState::InCar);
    EXPECT_EQ(person.gameObject().transform().parent(), &car->secondSitPoint->transform());
    EXPECT_FALSE(s.PopupUp());

    s.Move(car->gameObject(), {60, 0.5f, 0});
    ASSERT_EQ(s.PopupTitle(), "Mission Complete");
    s.Answer();
    ASSERT_EQ(s.cash->paid.size(), 1u);
    EXPECT_FALSE(personObject) << "the rescued person has gone home";
    EXPECT_FALSE(car->MissionObject);

    drive->GetOut();
    for (int i = 0; i < 300 && drive->gettingOnCar; ++i) s.world().Step();
    ASSERT_FALSE(drive->seated());
    s.Move(car->gameObject(), {45, 0.5f, 8});
    s.Teleport({-20, 0, 0});
    freeHostage();
    takeTheWheel();
    s.Move(car->gameObject(), {60, 0.5f, 0});
    EXPECT_FALSE(s.PopupUp()) << "the car without its hostage";
    EXPECT_EQ(s.cash->paid.size(), 1u);
}

}  // namespace
}  // namespace rp
