/*
 * Runs a ThirdPersonShooterController in a small scene and checks whom it aims at, whom it fires
 * at and what ends both. A test injects the mouse button or raises an event, steps the world so
 * that the controller sees it, and then reads the gun's record of shots, the recorded aim events
 * or the controller's own fields. The fixture leaves the player unarmed, so a test that wants
 * shots calls Arm before it holds the button. The target list is reached through static functions
 * of the controller, so loops that run several cases in one test clear it by hand.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/app/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "player/ThirdPersonShooterController.h"
#include "tests/support/TestWorld.h"
#include "weapons/GunInfo.h"
#include "weapons/Weapon.h"

namespace rp {
namespace {

using test::TestWorld;
using Shooter = ThirdPersonShooterController;

/// A gun that fires every frame the trigger is held and remembers what each shot was given.
struct RecordingGun : Weapon {
    // The pointers are kept for comparing identity and own nothing.
    struct Shot {
        Transform* target;
        Collider* collider;
        Vector3 point;
    };
    std::vector<Shot> shots;

protected:
    // The base version is not called, so a shot leaves a record and deals no damage here; targets
    // stay alive however long the trigger is held.
    void ShootBullet(const RaycastHit& hit, Transform* target) override {
        shots.push_back({target, hit.collider, hit.point});
    }
};

/// Hears whether the controller says it aims.
struct AimEar : Component {
    // One entry per event in the order heard, so the size also tells how many frames announced an
    // aim.
    std::vector<bool> aims;
    void OnAim(bool value) { aims.push_back(value); }
};

/// A player at the origin facing +Z, the main camera behind his shoulder looking the same way,
/// and an aim camera registered for him. Humans stand where a test puts them.
class ShooterTest : public ::testing::Test {
protected:
    ShooterTest() {
        Screen::SetSize(800, 600);
        input = &world.engine().AddService<InputSystem>();
        world.engine().AddService<PhysicsWorld>();

        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        // Left unrotated, the camera looks along +Z from x = 0 at height 1.5, so a body put at {0,
        // 1.5, 12} is straight ahead of it.
        cam.transform().SetPosition({0.0f, 1.5f, -3.0f});
        camera = &cam.AddComponent<Camera>();

        aimCamera = &SceneObject::Create("PlayerAimCamera");
        // Starts inactive, so finding it active later shows that an aim began.
        aimCamera->SetActive(false);
        GameController::AddPlayerAimCamera(aimCamera);

        ear = &SceneObject::Create("Ear").AddComponent<AimEar>();
        // Registered before the first frame runs, so no aim event can be missed.
        EventManager::AddOnAimEventListener({ear, &AimEar::OnAim});

        player = &SceneObject::Create("Player");
        animator = &player->AddComponent<Animator>();
        animator->SetController(SharedHumanoidController());
        shooter = &player->AddComponent<Shooter>();

        gunInfo->gunAnimID = kRifleGunAnimId;
        SceneObject& gunObject = SceneObject::Create("Gun", &player->transform());
        gun = &gunObject.AddComponent<RecordingGun>();
        gun->gunInfo = gunInfo;
        // One frame passes with no gun picked up and no human about; it must not leave an aim
        // event behind, since one test expects the record to be still empty after a death.
        world.Step();
    }

    /// A human whose body blocks the aim ray, with a hit point at chest height.
    HumanAI& Human(const std::string& name, const Vector3& at, AIState state = AIState::Chase) {
        SceneObject& body = SceneObject::Create(name);
        body.transform().SetPosition(at);
        // The box reaches 0.3 to each side of the position, so a body at z = 12 meets the ray at z
        // = 11.7.
        body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
        SceneObject& chest = SceneObject::Create("Chest", &body.transform());
        chest.transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        Health& health = body.AddComponent<Health>();
        health.useHitReaction = false;
        health.hitPoint = &chest;
        HumanAI& human = body.AddComponent<HumanAI>();
        // The state alone, without its entry action: a chaser entering the chase lists himself,
        // and these tests are about what the aim does.
        human.currentState = state;
        return human;
    }

    // Goes through the pickup event, which is how the controller learns of a gun. It has to come
    // before the player's death, after which the controller no longer listens.
    void Arm() { EventManager::InvokeOnPickItemEvent(gun); }
    // The state lasts until it is injected again, so a test that holds the button across several
    // frames calls this once.
    void Hold(bool down) { input->InjectKey(KeyCode::Mouse0, down); }
    /// Looks away from everything, so the aim ray finds nothing.
    void LookAtSky() { camera->transform().SetEulerAngles({-80.0f, 0.0f, 0.0f}); }

    // Flattens the list to plain pointers, so one comparison checks both who is listed and in what
    // order.
    static std::vector<HumanAI*> Listed() {
        std::vector<HumanAI*> out;
        for (const Ref<HumanAI>& t : Shooter::Targets()) out.push_back(t.get());
        return out;
    }

    // Declared first, so it exists before the constructor body fills the scene and is destroyed
    // after the other members. The raw pointers below refer to objects in its scene.
    TestWorld world;
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
    SceneObject* aimCamera = nullptr;
    AimEar* ear = nullptr;
    SceneObject* player = nullptr;
    Animator* animator = nullptr;
    Shooter* shooter = nullptr;
    std::shared_ptr<GunInfo> gunInfo = std::make_shared<GunInfo>();
    RecordingGun* gun = nullptr;
};

// The limit is strict: 49.9 fires and 50.0 does not. The nearer human at 5 units would be in range
// in each case, so a controller that picked the closest target, or fell through to the second,
// would fire in the 50 and 80 cases and fail.
TEST_F(ShooterTest, OnlyTheFirstTargetIsFiredAtAndOnlyWhileItIsWithinFiftyUnits) {
    struct Case {
        float distance;
        bool fires;
    };
    for (Case c : {Case{10.0f, true}, Case{49.9f, true}, Case{50.0f, false}, Case{80.0f, false}}) {
        SCOPED_TRACE(c.distance);
        // Both lists outlive a pass of the loop; without clearing them the old target would stay
        // first and the shot count would include the previous case.
        Shooter::Targets().clear();
        gun->shots.clear();
        // Both off the aim ray's line, so only the list decides; the nearer one is listed second.
        HumanAI& first = Human("First", {-c.distance, 0.0f, 0.0f});
        HumanAI& nearer = Human("Nearer", {-5.0f, 0.0f, 0.0f});
        Shooter::AddTarget(&first);
        Shooter::AddTarget(&nearer);
        LookAtSky();
        Arm();
        // The button is down for a single frame, so exactly one shot is expected when the target
        // is in range.
        Hold(true);
        world.Step();
        EXPECT_EQ(Shooter::TargetIsInRange(), c.fires);
        if (c.fires) {
            ASSERT_EQ(gun->shots.size(), 1u);
            EXPECT_EQ(gun->shots[0].target, &first.hitTransform->transform());
            EXPECT_TRUE(shooter->isAiming);
        } else {
            EXPECT_TRUE(gun->shots.empty()) << "out of range nothing fires, not even at the nearer target";
            EXPECT_FALSE(shooter->isAiming);
        }
        // The button goes up and a frame passes before the bodies are destroyed, so the next case
        // starts with no fire held and no old human in the scene.
        Hold(false);
        world.Step();
        Destroy(first.gameObject());
        Destroy(nearer.gameObject());
        world.Step();
    }
}

// No gun is picked up and no button is held: the lock comes from the ray alone. The hit distance
// is checked for idle and patrolling humans too, which shows that the ray did reach them and that
// their state is what kept them off the list.
TEST_F(ShooterTest, TheAimRayLocksOnlyAHumanWhoIsComingForThePlayer) {
    struct Case {
        AIState state;
        bool locked;
    };
    for (Case c : {Case{AIState::Idle, false}, Case{AIState::Patroll, false}, Case{AIState::Chase, true},
                   Case{AIState::Attack, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        Shooter::Targets().clear();
        HumanAI& human = Human("Walker", {0.0f, 1.5f, 12.0f}, c.state);
        world.Step();
        EXPECT_EQ(Shooter::hasTarget(), c.locked);
        EXPECT_NEAR(shooter->mouseWorldPosition.z, 11.7f, 1e-3f) << "the ray stops at the body's near face";
        Destroy(human.gameObject());
        world.Step();
    }
}

// Adding a listed human again changes nothing, even when AddTargetAt asks for the front. Three
// frames with the ray resting on the second one do not move him up either.
TEST_F(ShooterTest, ALockedHumanIsListedOnceAndKeepsHisPlaceWhenTheRayFindsHim) {
    HumanAI& listedFirst = Human("ListedFirst", {-20.0f, 0.0f, 0.0f});
    HumanAI& underRay = Human("UnderRay", {0.0f, 1.5f, 12.0f});
    Shooter::AddTarget(&listedFirst);
    Shooter::AddTarget(&underRay);
    Shooter::AddTarget(&listedFirst);
    Shooter::AddTargetAt(0, &underRay);
    world.Step(3);
    EXPECT_EQ(Listed(), (std::vector<HumanAI*>{&listedFirst, &underRay}));
    // Emptied and locked again, as when the player leaves a car: still one death listener.
    Shooter::Targets().clear();
    Shooter::AddTarget(&listedFirst);
    Shooter::AddTarget(&underRay);
    EXPECT_EQ(listedFirst.OnDeathEvent.size(), 1u);

    // A newcomer found by the ray goes to the front.
    underRay.health->TakeDamage(nullptr, 1000);
    Destroy(underRay.gameObject());
    world.Step();
    HumanAI& newcomer = Human("Newcomer", {0.0f, 1.5f, 12.0f}, AIState::Attack);
    world.Step();
    EXPECT_EQ(Listed(), (std::vector<HumanAI*>{&newcomer, &listedFirst}));
}

// Both humans are 10 units away and so in range. The list is checked before a frame has passed, so
// the dead one must leave it during TakeDamage itself, not at the next update.
TEST_F(ShooterTest, ADeadTargetLeavesTheListAndTheNextOneIsFiredAt) {
    HumanAI& a = Human("A", {-10.0f, 0.0f, 0.0f});
    HumanAI& b = Human("B", {10.0f, 0.0f, 0.0f});
    Shooter::AddTarget(&a);
    Shooter::AddTarget(&b);
    LookAtSky();
    a.health->TakeDamage(nullptr, 1000);
    EXPECT_EQ(Listed(), (std::vector<HumanAI*>{&b}));

    Arm();
    Hold(true);
    world.Step();
    ASSERT_EQ(gun->shots.size(), 1u);
    EXPECT_EQ(gun->shots[0].target, &b.hitTransform->transform());
    EXPECT_EQ(shooter->currentTargetTransform.get(), b.hitTransform.get());
}

TEST_F(ShooterTest, HoldingFireAimsAndReleasingItEndsAimOnThatFrame) {
    Arm();
    Hold(true);
    world.Step(3);
    EXPECT_TRUE(aimCamera->activeSelf());
    EXPECT_EQ(animator->GetFloat("GunID"), kRifleGunAnimId);
    EXPECT_EQ(animator->GetFloat("AimID"), Shooter::kFiringAimID);
    // Three frames give three events: the aim is announced on each frame it lasts, not just when
    // it starts.
    EXPECT_EQ(ear->aims, (std::vector<bool>{true, true, true}));

    Hold(false);
    world.Step();
    EXPECT_FALSE(shooter->isAiming);
    EXPECT_FALSE(aimCamera->activeSelf());
    EXPECT_EQ(animator->GetFloat("GunID"), 0.0f);
    EXPECT_EQ(animator->GetFloat("AimID"), 0.0f);
    EXPECT_EQ(ear->aims.back(), false);
}

// The camera at {0, 1.5, -3} turned 45 degrees looks along a line through the wall's centre, 20
// across and 20 ahead. The ray meets the wall near x = 19, z = 16, so seen from the player at the
// origin the heading is atan2(19, 16), about 49.9 degrees. Copying the camera's 45 would fail.
TEST_F(ShooterTest, FiringAtNothingTurnsThePlayerTowardTheLookedAtPoint) {
    SceneObject& wall = SceneObject::Create("Wall");
    wall.transform().SetPosition({20.0f, 1.5f, 17.0f});
    wall.AddComponent<BoxCollider>().SetSize({2.0f, 10.0f, 2.0f});
    camera->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    Arm();
    Hold(true);
    // A second of frames lets the turn settle before the heading is compared within half a degree.
    world.Step(60);
    ASSERT_FALSE(gun->shots.empty());
    EXPECT_EQ(gun->shots.back().target, nullptr);
    EXPECT_EQ(gun->shots.back().collider, wall.GetComponent<BoxCollider>());
    const Vector3 to = shooter->mouseWorldPosition - player->transform().position();
    // With x first and z second the angle is measured from +Z, as yaw is; the factor turns radians
    // into degrees.
    const float yaw = std::atan2(to.x, to.z) * 57.29578f;
    EXPECT_NEAR(player->transform().rotation().eulerAngles().y, yaw, 0.5f);
    // The point lies 1.5 above the player's origin, so a turn straight at it would also tilt him.
    EXPECT_NEAR(player->transform().rotation().eulerAngles().x, 0.0f, 1e-3f) << "only the heading turns";
}

// The wall is 1 deep around z = 10, so the stored hit is at 9.5. Later the camera sees nothing and
// the wall is gone, yet the shot still carries that point, with a null collider in place of the
// destroyed one.
TEST_F(ShooterTest, TheLastRayHitIsKeptWhenTheRayMissesAndForgetsAColliderDestroyedSince) {
    SceneObject& wall = SceneObject::Create("Wall");
    wall.transform().SetPosition({0.0f, 1.5f, 10.0f});
    wall.AddComponent<BoxCollider>().SetSize({4.0f, 4.0f, 1.0f});
    world.Step();
    const Vector3 wallPoint = shooter->raycastHit().point;
    ASSERT_NEAR(wallPoint.z, 9.5f, 1e-3f);

    LookAtSky();
    Destroy(wall);
    world.Step();
    Arm();
    Hold(true);
    world.Step();
    ASSERT_EQ(gun->shots.size(), 1u);
    EXPECT_EQ(gun->shots[0].collider, nullptr);
    EXPECT_EQ(gun->shots[0].point, wallPoint);
}

// The gun is picked up before the death so that holdingGun is true; the disarm event at the end
// would turn it false if the controller still listened.
TEST_F(ShooterTest, AfterThePlayersDeathTheControllerDoesNothingMore) {
    HumanAI& listed = Human("Listed", {-10.0f, 0.0f, 0.0f});
    Shooter::AddTarget(&listed);
    Arm();
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_TRUE(Shooter::Targets().empty());

    // Stands where the ray would lock a chaser if the player were alive.
    HumanAI& chaser = Human("Chaser", {0.0f, 1.5f, 12.0f});
    Hold(true);
    world.Step(3);
    EXPECT_TRUE(gun->shots.empty());
    EXPECT_FALSE(Shooter::hasTarget()) << "the aim ray no longer locks " << chaser.gameObject().name();
    EXPECT_FALSE(aimCamera->activeSelf());
    EXPECT_TRUE(ear->aims.empty());
    EventManager::InvokeOnDisarmEvent();
    EXPECT_TRUE(shooter->holdingGun) << "it stopped listening";
}

// The disarm comes before the release. With a gun in hand the release would end the aim on that
// frame; without one the aim stays on.
TEST_F(ShooterTest, DisarmingKeepsTheAimUntilTheNextGunAndHidesTheCrosshair) {
    struct CrosshairEar : Component {
        std::vector<bool> shown;
        void On(bool value) { shown.push_back(value); }
    };
    auto& crosshair = SceneObject::Create("CrosshairEar").AddComponent<CrosshairEar>();
    // Listens from before the pickup, so the record holds the whole exchange: one show, one hide
    // and no repeats.
    EventManager::AddOnCrosshairActivationEventListener({&crosshair, &CrosshairEar::On});
    Arm();
    Hold(true);
    world.Step();
    EventManager::InvokeOnDisarmEvent();
    Hold(false);
    world.Step();
    EXPECT_TRUE(shooter->isAiming) << "with no gun held, releasing the button does not end the aim";
    EXPECT_FALSE(shooter->holdingGun);
    EXPECT_EQ(crosshair.shown, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace rp
