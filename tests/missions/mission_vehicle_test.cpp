#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "packages/vehicles/DriveVehicle.h"
#include "tests/missions/StoryStreet.h"
#include "vehicles/CarComponents.h"

namespace rp {
namespace {

using test::StoryStreet;

/// Counts OnGotMissionVehicle.
struct VehicleNews : Component {
    void OnEnable() override { EventManager::AddOnGotMissionVehicleEventListener({this, &VehicleNews::Got}); }
    void OnDisable() override { EventManager::RemoveOnGotMissionVehicleEventListener({this, &VehicleNews::Got}); }
    void Got(std::int32_t) { ++raised; }
    int raised = 0;
};

CheckpointLevelPlan VehicleLevel() {
    CheckpointLevelPlan p;
    p.number = 1;
    p.goal = CheckpointGoal::Vehicle;
    p.objective = "Take the car";
    p.reward = 100;
    p.start = {"", {0, 0, 0}, 0, 4};
    p.checkpoint = {"", {30, 0, 0}, 0, 4};
    p.areaDialogue = "Here";
    p.endDialogue = "Clear";
    p.vehicleBay = {"", {10, 0, 12}, 90, 3};
    p.end = {"", {60, 0, 0}, 0, 4};
    return p;
}

// The mission car taken before the level's checkpoint is cleared is only a car: it stays locked,
// and even climbed into by force it does not send the level on. Taken after, it points the level
// at its end point.
TEST(MissionVehicle, GettingInBeforeAnyCheckpointDoesNothingAndAfterItOpensTheEndPoint) {
    for (bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "checkpoint cleared" : "checkpoint not cleared");
        DriveVehicle* drive = nullptr;
        StoryStreet s({VehicleLevel()}, std::nullopt, [&](SceneObject& p) { drive = &p.AddComponent<DriveVehicle>(); });
        VehicleNews& news = SceneObject::Create("News").AddComponent<VehicleNews>();
        s.Teleport({0, 0, 0});
        s.Answer(true);
        s.world().Advance(1.0f);  // the car settles on its wheels in the bay
        if (cleared) {
            s.Teleport({30, 0, 0});
            s.AnswerAll();
            ASSERT_EQ(s.levels->checkpointCompleted, 1);
        }
        SceneObject* end = s.levels->currentLevelCheckpoint()->levelEndPoint.get();
        // The end point of a level without items opens with its checkpoint; shut it again to see
        // what the car alone does.
        end->SetActive(false);
        CarComponents* car = s.levels->levelVehicle->GetComponent<CarComponents>();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->handleTrigger->activeSelf(), cleared) << "locked until the checkpoint is cleared";
        car->Activation(true);
        s.Teleport(car->handleTrigger->transform().position());
        ASSERT_EQ(drive->vehicleInReach(), &car->gameObject());
        drive->GetIn();
        s.world().Step(5);
        ASSERT_TRUE(drive->gettingOnCar);
        EXPECT_EQ(news.raised > 0, cleared);
        EXPECT_EQ(end->activeSelf(), cleared);
    }
}

}  // namespace
}  // namespace rp
