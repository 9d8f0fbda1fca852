/*
 * Checks getting into and out of a car and onto and off a bike, where the player may step out, and
 * what becomes of an overturned car or a thrown rider. Street sets up the scene; the key-driven
 * tests then stand the player at a handle, tap F to get in, G to get out or R to right the car,
 * and step until the driving component reports the new state. Listener keeps what the event
 * manager announced for comparison.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "ai/HumanAI.h"
#include "content/prefabs/DrivableVehicles.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/DriveVehicle.h"
#include "packages/vehicles/ExitSpot.h"
#include "packages/vehicles/VehicleCamera.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/FightingSystem.h"
#include "player/Health.h"
#include "tests/vehicles/DrivingGround.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"

namespace rp {
namespace {

using test::DrivingGround;
using test::PhysicsScene;

// Seconds allowed for a way in or out. When they run out, SecondsUntil returns kLimit + 1 = 9.
constexpr float kLimit = 8.0f;

// What the HUD and the interaction events were told, in order.
struct Listener : Component {
    void OnEnable() override {
        // OnDisable removes the same object and method pairs, so a disabled listener leaves no
        // entry behind.
        EventManager::AddOnSetUIStateEventListener({this, &Listener::Hud});
        EventManager::AddOnPlayerInteractedEventListener({this, &Listener::Interacted});
    }
    void OnDisable() override {
        EventManager::RemoveOnSetUIStateEventListener({this, &Listener::Hud});
        EventManager::RemoveOnPlayerInteractedEventListener({this, &Listener::Interacted});
    }
    void Hud(UIState state, UISubState) { hud = state; }
    void Interacted(SceneObject*, InteractionType type) {
        // Repeats in a row are folded into one: Enter, Enter, Exit is kept as Enter, Exit.
        if (interactions.empty() || interactions.back() != type) interactions.push_back(type);
    }
    UIState hud = UIState::Locomotion;
    std::vector<InteractionType> interactions;
};

/// A road with a parked car and bike, the cameras the driving component switches, and a player
/// with a capsule, the humanoid graph, fists and the driving component.
struct Street : DrivingGround {
    Street() {
        scene().world().engine().AddService<AnimationSystem>();
        input_ = &scene().world().engine().AddService<InputSystem>();
        car = &MakeDrivable(BuildCar(CarStyle::Sedan, CarPaint::kRed, {0, 0, 0}, 0.0f));
        bike = &MakeDrivable(BuildSportBike(CarPaint::kBlue, {8, 0, 0}, 0.0f));
        SceneObject& chase = SceneObject::Create("VehicleCamera");
        chase.AddComponent<VehicleCamera>();
        // Off at the start, as the player is on foot; the other camera stays active.
        chase.SetActive(false);
        GameController::AddVehicleCamera(&chase);
        onFoot = &SceneObject::Create("PlayerCam");
        GameController::AddPlayerCamera(onFoot);

        player = &SceneObject::Create("Player");
        player->SetTag("Player");
        player->SetLayer(LayerIndex::CharacterLayer);
        // Clear of the car: a capsule built inside it would shove it aside.
        player->transform().SetPosition({-4, 0, -8});
        capsule = &player->AddComponent<CharacterController>();
        capsule->SetHeight(1.8f);
        capsule->SetRadius(0.28f);
        capsule->SetCenter({0, 0.9f, 0});
        player->AddComponent<Animator>().SetController(SharedHumanoidController());
        fists = &player->AddComponent<FightingSystem>();
        drive = &player->AddComponent<DriveVehicle>();
        GameController::AddPlayer(player);
        listener = &SceneObject::Create("Listener").AddComponent<Listener>();
        Seconds(1.0f);
    }
    InputSystem& input() { return *input_; }

    void StandAt(const SceneObject& handle) {
        // SyncTransforms passes the jump on to the physics world, and 0.1 s, five steps, gives the
        // handle's trigger time to notice the player.
        player->transform().SetPosition(handle.transform().position());
        Physics::SyncTransforms();
        Seconds(0.1f);
    }
    void Tap(KeyCode key) {
        // Down for one step and up for the next, so a frame sees the press and another the
        // release.
        input().InjectKey(key, true);
        scene().Step();
        input().InjectKey(key, false);
        scene().Step();
    }
    // Steps until `done`, noting every car phase the player passes through.
    template <class Done>
    void Watch(Done done, std::vector<PlayerCarStatus>& cars, std::vector<PlayerBikeStatus>& bikes) {
        // The status is read before the first step and again after each one, and noted when it
        // differs from the last entry. A phase that begins and ends within one step would be
        // missed. Reaching the time limit raises no failure here; the caller's comparison of the
        // list has to show it.
        SecondsUntil(
            [&] {
                if (cars.empty() || cars.back() != drive->playerCarStatus) cars.push_back(drive->playerCarStatus);
                if (bikes.empty() || bikes.back() != drive->playerBikeStatus) bikes.push_back(drive->playerBikeStatus);
                return done();
            },
            kLimit);
    }
    bool InsideAnything() const {
        // Two spheres stand in for the 1.8 m capsule, covering 0.08 to 0.62 m and 1.23 to 1.77 m
        // above the feet. The low one clears the road surface, and the radius is a little under
        // the capsule's 0.28 so that touching a wall does not count. Triggers and the character
        // layer are left out, or the handle and the player's own capsule could count as hits.
        const Vector3 feet = player->transform().position();
        const LayerMask others = ~LayerMask::Of(LayerIndex::CharacterLayer);
        return Physics::CheckSphere(feet + Vector3{0, 0.35f, 0}, 0.27f, others, QueryTriggerInteraction::Ignore) ||
               Physics::CheckSphere(feet + Vector3{0, 1.5f, 0}, 0.27f, others, QueryTriggerInteraction::Ignore);
    }

    CarComponents* car = nullptr;
    BikeComponents* bike = nullptr;
    SceneObject* onFoot = nullptr;
    SceneObject* player = nullptr;
    CharacterController* capsule = nullptr;
    FightingSystem* fists = nullptr;
    DriveVehicle* drive = nullptr;
    Listener* listener = nullptr;
    InputSystem* input_ = nullptr;
};

using Car = PlayerCarStatus;
using Bike = PlayerBikeStatus;

TEST(DriveVehicle, CarWayInAndOutWalkEveryPhaseAndSwitchTheCharacterAndCameras) {
    Street s;
    s.StandAt(*s.car->handleTrigger);
    ASSERT_EQ(s.drive->vehicleInReach(), &s.car->gameObject());
    s.Tap(KeyCode::F);
    std::vector<Car> car;
    std::vector<Bike> bike;
    s.Watch([&] { return s.drive->seated(); }, car, bike);
    // Idle comes first because the status has not moved on yet when the watch starts, two steps
    // after the key went down.
    EXPECT_EQ(car, (std::vector<Car>{Car::Idle, Car::OpenDoor, Car::inCar, Car::RollDoor, Car::Sit}));
    s.Seconds(0.2f);
    EXPECT_EQ(s.player->transform().parent(), &s.car->sitPoint->transform());
    EXPECT_FALSE(s.capsule->enabled());
    EXPECT_EQ(s.car->vehicleStatus, VehicleStatus::Player);
    EXPECT_TRUE(GameController::VehicleCamera()->activeSelf());
    EXPECT_FALSE(s.onFoot->activeSelf());
    EXPECT_EQ(s.listener->hud, UIState::Driving);

    s.Tap(KeyCode::G);
    // Read right after the tap: the car stops being the player's before the way out has finished.
    EXPECT_EQ(s.car->vehicleStatus, VehicleStatus::EmptyOn);
    // Emptied so that the list holds just the way out, which has already left Sit when the second
    // watch starts.
    car.clear();
    s.Watch([&] { return !s.drive->gettingOnCar; }, car, bike);
    EXPECT_EQ(car, (std::vector<Car>{Car::OutCar, Car::CloseDoor, Car::Idle}));
    EXPECT_EQ(s.player->transform().parent(), nullptr);
    EXPECT_TRUE(s.capsule->enabled());
    EXPECT_FALSE(GameController::VehicleCamera()->activeSelf());
    EXPECT_TRUE(s.onFoot->activeSelf());
    EXPECT_EQ(s.listener->hud, UIState::Locomotion);
    EXPECT_EQ(s.listener->interactions, (std::vector<InteractionType>{InteractionType::Enter, InteractionType::Exit}));
    EXPECT_FALSE(s.InsideAnything());
}

TEST(DriveVehicle, BikeWayOnAndOffWalkEveryPhase) {
    Street s;
    s.StandAt(*s.bike->handleTrigger);
    s.Tap(KeyCode::F);
    std::vector<Car> car;
    std::vector<Bike> bike;
    s.Watch([&] { return s.drive->seated(); }, car, bike);
    // A bike has no door phases: one phase stands between Idle and Sit, and one on the way off.
    EXPECT_EQ(bike, (std::vector<Bike>{Bike::Idle, Bike::GettingOn, Bike::Sit}));
    EXPECT_FALSE(s.capsule->enabled());
    s.Tap(KeyCode::G);
    bike.clear();
    s.Watch([&] { return !s.drive->gettingOnBike; }, car, bike);
    EXPECT_EQ(bike, (std::vector<Bike>{Bike::GettingOff, Bike::Idle}));
    EXPECT_EQ(s.player->transform().parent(), nullptr);
    EXPECT_TRUE(s.capsule->enabled());
    EXPECT_FALSE(s.InsideAnything());
}

TEST(DriveVehicle, FistsRestWhileSeatedAndWakeOnFoot) {
    Street s;
    auto punch = [&] {
        s.Tap(KeyCode::Mouse0);
        return s.fists->fighting;
    };
    EXPECT_TRUE(punch());
    s.Seconds(1.0f);
    s.StandAt(*s.car->handleTrigger);
    s.Tap(KeyCode::F);
    s.SecondsUntil([&] { return s.drive->seated(); }, kLimit);
    // The tap that set the flag on foot must leave it clear in the seat.
    EXPECT_FALSE(punch());
    s.Tap(KeyCode::G);
    s.SecondsUntil([&] { return !s.drive->gettingOnCar; }, kLimit);
    EXPECT_TRUE(punch());
}

TEST(DriveVehicle, NothingHappensWithoutAHandleTriggerOrWhileAnotherDrives) {
    Street s;
    // Ten metres from the car's origin, away from its handle, so F has nothing to act on.
    s.player->transform().SetPosition({0, 0, 10});
    s.Seconds(0.1f);
    s.Tap(KeyCode::F);
    EXPECT_FALSE(s.drive->gettingOnCar);
    SceneObject& rider = SceneObject::Create("Rider");
    // With another driver set, the player now stands at the handle, so the refusal must come from
    // the driver alone.
    s.car->driver = &rider;
    s.StandAt(*s.car->handleTrigger);
    s.Tap(KeyCode::F);
    EXPECT_FALSE(s.drive->gettingOnCar);
}

// Where a player leaving the car may end up, with walls put where the way out would be.
struct ExitCase {
    const char* name;
    std::vector<Vector3> walls;  // centres of 1 x 3 x 6 m walls
    bool room;
    float side;  // sign of the spot's x in the car's frame (0: in line with the car)
};

class ExitSpotTable : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitSpotTable, StandsClearOfTheCarAndWhatSurroundsIt) {
    const ExitCase& c = GetParam();
    Street s;
    for (const Vector3& w : c.walls) PhysicsScene::Box("Wall", w, {1.0f, 3.0f, 6.0f});
    s.Seconds(0.1f);
    Vector3 spot;
    const bool room = FindExitSpot(s.car->gameObject(), s.car->handleTrigger->transform().position(), spot);
    ASSERT_EQ(room, c.room);
    if (!room) return;
    // In the car's frame x is the side, and multiplying by c.side makes one bound serve both: x
    // -1.2 with side -1 gives 1.2, above 0.9.
    const Vector3 local = s.car->transform().InverseTransformPoint(spot);
    if (c.side == 0.0f) {
        EXPECT_NEAR(local.x, 0.0f, 0.3f);
    } else {
        EXPECT_GT(local.x * c.side, 0.9f);
    }
    // Standing the player there lets InsideAnything test the spot at the size of the body that
    // would use it.
    s.player->transform().SetPosition(spot);
    Physics::SyncTransforms();
    EXPECT_FALSE(s.InsideAnything());
}

// The cases close the ways out one after another: the door side (negative x), then the other side,
// then the line of the car. A wall at x -1.6 covers -2.1 to -1.1 and runs from z -3 to 3. The two
// in line are 6 m deep as well, so the one at z 3.2 reaches from 0.2 to 6.2.
INSTANTIATE_TEST_SUITE_P(
    DriveVehicle, ExitSpotTable,
    ::testing::Values(
        ExitCase{"open", {}, true, -1.0f}, ExitCase{"door against a wall", {{-1.6f, 1.5f, 0}}, true, 1.0f},
        ExitCase{"between two walls", {{-1.6f, 1.5f, 0}, {1.6f, 1.5f, 0}}, true, 0.0f},
        ExitCase{"boxed in", {{-1.6f, 1.5f, 0}, {1.6f, 1.5f, 0}, {0, 1.5f, 3.2f}, {0, 1.5f, -3.2f}}, false, 0.0f}),
    [](const ::testing::TestParamInfo<ExitCase>& param) {
        std::string name = param.param.name;
        // GoogleTest accepts letters, digits and underscores in these names, so the spaces must
        // go.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(DriveVehicle, ABoxedInCarKeepsItsDriver) {
    Street s;
    s.StandAt(*s.car->handleTrigger);
    s.Tap(KeyCode::F);
    s.SecondsUntil([&] { return s.drive->seated(); }, kLimit);
    // The walls go up once the player is seated, so that the way in is free and the way out is
    // not.
    for (const Vector3& w :
         {Vector3{-1.6f, 1.5f, 0}, Vector3{1.6f, 1.5f, 0}, Vector3{0, 1.5f, 3.4f}, Vector3{0, 1.5f, -3.4f}}) {
        PhysicsScene::Box("Wall", w, {1.0f, 3.0f, 6.0f});
    }
    s.Seconds(0.1f);
    s.Tap(KeyCode::G);
    s.Seconds(1.0f);
    // A refused exit changes nothing: he is still seated, and the car has not gone to EmptyOn.
    EXPECT_TRUE(s.drive->seated());
    EXPECT_EQ(s.car->vehicleStatus, VehicleStatus::Player);
}

// The player's car on its roof is his to right: the offer comes after three seconds there, and
// only his answer stands it back on its wheels, with him still in the seat.
TEST(DriveVehicle, ACarOnItsRoofIsOfferedBackOnItsWheelsAfterThreeSecondsAndRightedOnR) {
    Street s;
    s.StandAt(*s.car->handleTrigger);
    s.Tap(KeyCode::F);
    ASSERT_LE(s.SecondsUntil([&] { return s.drive->seated(); }, kLimit), kLimit);
    Transform& car = s.car->transform();
    // Cosine of the angle between the car's up and the world's: 1 on its wheels, 0 on its side, -1
    // on its roof. The 0.95 below allows about 18 degrees.
    const auto upness = [&] { return Vector3::Dot(car.up(), Vector3::up()); };
    car.SetPositionAndRotation({0, 1.2f, 0}, Quaternion::Euler(0, 30, 180));
    Physics::SyncTransforms();
    s.Seconds(2.0f);
    ASSERT_LT(upness(), 0.0f) << "the car lies on its roof";
    EXPECT_FALSE(s.drive->rightingOffered());
    s.Tap(KeyCode::R);
    EXPECT_LT(upness(), 0.0f) << "too early: R does nothing yet";

    // 2 s, two steps for the tap and 1.5 s more make about 3.5 s, past the three the offer needs.
    // It also shows that the early R did not start the wait again.
    s.Seconds(1.5f);
    ASSERT_TRUE(s.drive->rightingOffered());
    s.Tap(KeyCode::R);
    EXPECT_FALSE(s.drive->rightingOffered());
    s.Seconds(1.0f);
    EXPECT_GT(upness(), 0.95f);
    EXPECT_TRUE(s.drive->seated());
    EXPECT_EQ(s.player->transform().parent(), &s.car->sitPoint->transform());
}

TEST(BikeComponents, AThrownAIRiderTakes150OnceAndLeavesTheBikeEmpty) {
    Street s;
    SceneObject& rider = SceneObject::Create("Rider", &s.bike->transform());
    Health& health = rider.AddComponent<Health>();
    health.stats.health = health.stats.maxHealth = 400;
    HumanAI& human = rider.AddComponent<HumanAI>();
    SceneObject& limb = SceneObject::Create("Limb", &rider.transform());
    Rigidbody& limbBody = limb.AddComponent<Rigidbody>();
    // The limb starts kinematic and with its collider off; the throw has to switch both so that it
    // moves as a physics body.
    limbBody.SetIsKinematic(true);
    SphereCollider& limbShape = limb.AddComponent<SphereCollider>();
    limbShape.SetEnabled(false);
    SceneObject& dummy = SceneObject::Create("Dummy", &s.bike->transform());
    s.bike->driver = &rider;
    s.bike->dummy = &dummy;
    s.Seconds(0.2f);
    EXPECT_EQ(health.stats.health, 400);
    // Nothing in this test places the rider, so finding him at the seat point shows that the bike
    // holds its driver there.
    EXPECT_NEAR(Vector3::Distance(rider.transform().position(), s.bike->sitPoint->transform().position()), 0.0f, 1e-3f);

    s.bike->GetComponent<BikeControl>()->ThrowRider();
    s.scene().Step();
    // One step after the throw: 400 - 150 = 250. The check a second later would catch a hit
    // repeated from frame to frame.
    EXPECT_EQ(health.stats.health, 250);
    EXPECT_TRUE(human.canBeDisabled);
    EXPECT_FALSE(s.bike->driver);
    EXPECT_FALSE(dummy.activeSelf());
    EXPECT_EQ(rider.transform().parent(), nullptr);
    EXPECT_FALSE(limbBody.isKinematic());
    EXPECT_TRUE(limbShape.enabled());
    s.Seconds(1.0f);
    EXPECT_EQ(health.stats.health, 250);
}

}  // namespace
}  // namespace rp
