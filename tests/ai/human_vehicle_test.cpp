/*
 * Checks what happens when a human AI meets the player's car: being run over while the player
 * drives, being shoved by the empty car, and boarding as a passenger. The fixture lays out a road,
 * a parked car, the cameras and a player on foot. GetIn and GetOut then play the key presses and
 * wait for the player to be seated or out, and Ram pushes the car at a chosen human. Whether the
 * player is seated decides the outcome in both tests, so the order of these calls matters.
 */
#include <string>

#include <gtest/gtest.h>

#include "ai/AIShootingSystem.h"
#include "ai/HumanAI.h"
#include "content/prefabs/DrivableVehicles.h"
#include "content/prefabs/VehicleModels.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/DriveVehicle.h"
#include "packages/vehicles/VehicleCamera.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Objects.h"
#include "player/Health.h"
#include "tests/vehicles/DrivingGround.h"
#include "vehicles/CarComponents.h"

namespace rp::test {
namespace {

// Upper bound in seconds for getting in or out; a wait that uses it up fails the test.
constexpr float kLimit = 8.0f;
constexpr int kHumanLayer = 13;

/// A road with a parked car and a player who can take it, and humans to put in its way.
class HumanVehicleTest : public ::testing::Test, protected DrivingGround {
protected:
    HumanVehicleTest() {
        // Has to come before LayerIndex::CharacterLayer is read for the player below.
        LayerIndex::SetUp();
        scene().world().engine().AddService<AnimationSystem>();
        input_ = &scene().world().engine().AddService<InputSystem>();
        car_ = &MakeDrivable(BuildCar(CarStyle::Sedan, CarPaint::kRed, {0, 0, 0}, 0.0f));
        SceneObject& chase = SceneObject::Create("VehicleCamera");
        chase.AddComponent<VehicleCamera>();
        chase.SetActive(false);
        GameController::AddVehicleCamera(&chase);
        GameController::AddPlayerCamera(&SceneObject::Create("PlayerCam"));

        player_ = &SceneObject::Create("Player");
        player_->SetTag("Player");
        player_->SetLayer(LayerIndex::CharacterLayer);
        player_->transform().SetPosition({-4, 0, -8});
        auto& capsule = player_->AddComponent<CharacterController>();
        capsule.SetHeight(1.8f);
        capsule.SetRadius(0.28f);
        capsule.SetCenter({0, 0.9f, 0});
        player_->AddComponent<Animator>().SetController(SharedHumanoidController());
        drive_ = &player_->AddComponent<DriveVehicle>();
        GameController::AddPlayer(player_);
        Seconds(1.0f);
    }

    HumanAI& Human(const std::string& name, const Vector3& at, bool walks = false) {
        SceneObject& h = SceneObject::Create(name);
        // Built inactive and switched on last, so HumanAI comes alive with its collider, animator,
        // health and shooting system already attached.
        h.SetActive(false);
        h.SetLayer(kHumanLayer);
        h.transform().SetPosition(at);
        auto& body = h.AddComponent<BoxCollider>();
        body.SetCenter({0, 1, 0});
        body.SetSize({0.6f, 2.0f, 0.6f});
        if (walks) h.AddComponent<NavMeshAgent>();
        h.AddComponent<Animator>().SetController(SharedHumanoidController());
        h.AddComponent<Health>().useHitReaction = false;
        h.AddComponent<AIShootingSystem>();
        HumanAI& ai = h.AddComponent<HumanAI>();
        h.SetActive(true);
        return ai;
    }

    void Tap(KeyCode key) {
        // Press and release each get a step of their own, so the key is seen down in one frame and
        // up in the next.
        input_->InjectKey(key, true);
        scene().Step();
        input_->InjectKey(key, false);
        scene().Step();
    }
    void GetIn() {
        player_->transform().SetPosition(car_->handleTrigger->transform().position());
        // The player was moved by hand, so physics is told of the new place before the trigger at
        // the door handle can notice him; the key press comes after that.
        Physics::SyncTransforms();
        Seconds(0.1f);
        Tap(KeyCode::F);
        ASSERT_LT(SecondsUntil([&] { return drive_->seated(); }, kLimit), kLimit);
    }
    void GetOut() {
        Tap(KeyCode::G);
        ASSERT_LT(SecondsUntil([&] { return !drive_->gettingOnCar; }, kLimit), kLimit);
    }
    /// Shoves the car forward into whatever stands ahead of it, as a driver flooring it would.
    void Ram(const HumanAI& victim) {
        Rigidbody* body = car_->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        SecondsUntil(
            [&] {
                // Set again on each poll, so contact does not slow the car for long. From 6 m
                // behind the victim it must cover 9 m to be 3 m past, about 1.1 s at 8 m/s, well
                // within the 3 s limit.
                body->SetVelocity(car_->transform().forward() * 8.0f);
                return victim.State() == AIState::dead ||
                       car_->transform().position().z > victim.transform().position().z + 3.0f;
            },
            3.0f);
    }

    CarComponents* car_ = nullptr;
    SceneObject* player_ = nullptr;
    DriveVehicle* drive_ = nullptr;
    InputSystem* input_ = nullptr;
};

TEST_F(HumanVehicleTest, TheCarThePlayerDrivesKillsAtOnceAndNotOnceHeHasGotOut) {
    GetIn();
    HumanAI& first = Human("Crossing", car_->transform().position() + Vector3{0, 0, 6});
    Ram(first);
    EXPECT_EQ(first.State(), AIState::dead) << "run over by the player";
    EXPECT_EQ(first.health->stats.health, 100) << "no damage dealt: the death is outright";

    GetOut();
    // The second half needs a car with nobody at the wheel; the speed and distance are the same as
    // before, so the driver makes the difference.
    ASSERT_EQ(car_->vehicleStatus, VehicleStatus::EmptyOn);
    // Clear of the first body, so the rolling car meets the second one on its own.
    Destroy(first.gameObject());
    HumanAI& second = Human("NextCrossing", car_->transform().position() + Vector3{0, 0, 6});
    Seconds(0.1f);
    Ram(second);
    EXPECT_NE(second.State(), AIState::dead) << "a rolling car nobody drives only shoves";
}

TEST_F(HumanVehicleTest, AnAllyBoardsThePassengerSeatOnlyWhileThePlayerIsSeated) {
    // A fixed world point worked out from the car's pose now; it stays beside the car because
    // nothing drives off before the ally returns to it.
    const Vector3 beside = car_->transform().TransformPoint({2.0f, -0.35f, -0.2f});
    HumanAI& walker = Human("Ally", beside);
    walker.AllyTransform = player_;
    walker.SetState(AIState::Follow);
    player_->transform().SetPosition(beside + Vector3{1, 0, 0});
    Physics::SyncTransforms();
    Seconds(0.3f);
    EXPECT_EQ(walker.transform().parent(), nullptr) << "the player is on foot: nothing to board";
    EXPECT_TRUE(scene().world().LogContains("Player didn't detected"));

    // It falls behind while the player gets in, and catches up with the car.
    walker.transform().SetPosition(beside + Vector3{12, 0, 0});
    GetIn();
    EXPECT_EQ(walker.State(), AIState::Follow);
    walker.transform().SetPosition(beside);
    Physics::SyncTransforms();
    Seconds(0.3f);
    EXPECT_EQ(walker.transform().parent(), &car_->secondSitPoint->transform());
    EXPECT_TRUE(car_->MissionObject);
    EXPECT_FALSE(walker.GetComponent<BoxCollider>()->enabled()) << "no body to bump the car from inside";
    EXPECT_FALSE(walker.IsInvoking("AllyCheck"));
    EXPECT_EQ(walker.State(), AIState::Idle) << "boarding ends in Idle; whoever leads the ally seats it next";
    walker.GetIntoCar(walker.CheckIfPlayerInVehicle());
    EXPECT_EQ(walker.State(), AIState::InCar);
    // Measured before the drive and compared after it, since the ally need not sit exactly on the
    // seat point. With this passenger as the victim the car cannot get 3 m ahead of him, so while
    // he lives Ram runs for its full 3 s.
    const float apart = Vector3::Distance(walker.transform().position(), car_->secondSitPoint->transform().position());
    Ram(walker);
    EXPECT_NEAR(Vector3::Distance(walker.transform().position(), car_->secondSitPoint->transform().position()), apart,
                1e-3f)
        << "the passenger rides along";
}

}  // namespace
}  // namespace rp::test
