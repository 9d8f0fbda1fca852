/*
 * Moves a player over flat ground with injected input and checks his speed, jumps, gravity,
 * camera, sounds, recovery from bad positions and death. Spawn builds him when a test asks,
 * because tests differ in where he starts and because his creation raises an event that must find
 * its listener in place. Most tests let him settle, inject input, advance the clock and read the
 * controller, the transform or the animator. Events run both ways: tests raise the city's arrival,
 * the sound switch and a revival, while Ear counts what the player causes. The look test builds
 * its own worlds, since it compares frame lengths.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "core/UIEventManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "player/FallRecovery.h"
#include "player/Health.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

/// Counts what the bus says about the player.
struct Ear : Component {
    SceneObject* spawned = nullptr;
    // Counted rather than flagged, so an event raised twice fails a test that expects one.
    int deaths = 0, lowHealth = 0, healthUi = 0;
    void OnSpawned(SceneObject* p) { spawned = p; }
    void OnDeath() { ++deaths; }
    void OnLow() { ++lowHealth; }
    void OnHealthUi() { ++healthUi; }
};

/// Flat ground, the input, physics and sound services, and a player standing at the origin.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() {
        input = &world.engine().AddService<InputSystem>();
        world.engine().AddService<PhysicsWorld>();
        AudioSettings quiet;
        // The clips used here are built in memory by Spawn, so nothing has to be loaded
        // beforehand.
        quiet.preloadClips = false;
        audio = &world.engine().AddService<AudioSystem>(quiet);

        SceneObject& ground = SceneObject::Create("Ground");
        ground.SetLayer(LayerIndex::GroundLayer);
        // A box 1 high centred at -0.5 has its top at y = 0, so a standing player's height reads
        // as 0. It reaches 200 to each side; the longest walk, about 70 units in the speed test,
        // stays well on it.
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().SetSize({400.0f, 1.0f, 400.0f});

        // Listening starts before Spawn, because adding the controller already announces the
        // player.
        ear = &SceneObject::Create("Ear").AddComponent<Ear>();
        EventManager::AddOnPlayerSpawnedEventListener({ear, &Ear::OnSpawned});
        EventManager::AddOnPlayerDeathEventListener({ear, &Ear::OnDeath});
        EventManager::AddOnPlayerLowHealthEventListener({ear, &Ear::OnLow});
        UIEventManager::AddOnUpdatePlayerHealthUIEventListener({ear, &Ear::OnHealthUi});
    }

    // The controller is added last, when the capsule, animator, audio source and Health beside it
    // exist. Its layers, camera target and clips are set before the first frame runs. The
    // fixture's pointers move to the newest player, so after a second call they no longer refer to
    // the first.
    ThirdPersonController& Spawn(const Vector3& at = {}) {
        SceneObject& p = SceneObject::Create("Player");
        p.SetLayer(LayerIndex::CharacterLayer);
        p.transform().SetPosition(at);
        CharacterController& capsule = p.AddComponent<CharacterController>();
        capsule.SetHeight(1.8f);
        capsule.SetRadius(0.28f);
        // Half the height, which puts the capsule's bottom at the transform: the position read by
        // the tests is that of the feet.
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        animator = &p.AddComponent<Animator>();
        animator->SetController(SharedHumanoidController());
        p.AddComponent<AudioSource>().playOnAwake = false;
        health = &p.AddComponent<Health>();
        health->useHitReaction = false;
        target = &SceneObject::Create("CameraTarget", &p.transform());
        ThirdPersonController& c = p.AddComponent<ThirdPersonController>();
        // Leaves out the player's own layer, so his capsule is not taken for the ground he stands
        // on.
        c.GroundLayers = LayerMask::Of(LayerIndex::GroundLayer);
        c.VeyraCameraTarget = target;
        // Five samples at 1000 a second last 5 ms, less than a frame at 60 a second. A step's
        // voice has ended long before the next step, so SoundsOver can tell them apart.
        c.footStepSFX = {AudioClip::Create("step", 1, 1000, std::vector<float>(5, 0.1f))};
        c.jumpSFX = AudioClip::Create("jump", 1, 1000, std::vector<float>(5, 0.1f));
        c.landSFX = AudioClip::Create("land", 1, 1000, std::vector<float>(5, 0.1f));
        player = &p;
        return c;
    }

    // Both axes keep their values until they are injected again, so a test that wants the player
    // to stop has to centre the stick.
    void Stick(float h, float v) {
        input->InjectAxis("Horizontal", h);
        input->InjectAxis("Vertical", v);
    }
    /// Frames in which a new sound started, over `seconds`.
    int SoundsOver(float seconds) {
        // A start is a frame that ends with more voices than the one before: counts of 0, 1, 1, 0,
        // 1 give two starts. Two sounds beginning in the same frame count once. The number of
        // frames is rounded because a division that lands just under a whole number would
        // otherwise lose a frame.
        int starts = 0, before = audio->voiceCount();
        for (int i = 0; i < static_cast<int>(std::lround(seconds / world.frameSeconds())); ++i) {
            world.Step();
            if (audio->voiceCount() > before) ++starts;
            before = audio->voiceCount();
        }
        return starts;
    }
    // Drops the height, so distances measure travel over the ground and ignore settling.
    Vector3 Flat(const Vector3& p) const { return {p.x, 0.0f, p.z}; }

    TestWorld world;
    InputSystem* input = nullptr;
    AudioSystem* audio = nullptr;
    Ear* ear = nullptr;
    // This and the pointers below are null until Spawn has run.
    SceneObject* player = nullptr;
    SceneObject* target = nullptr;
    Animator* animator = nullptr;
    Health* health = nullptr;
};

// No frame is stepped: the announcement and the registration both happen while the player is being
// created.
TEST_F(ControllerTest, CreatingThePlayerAnnouncesItAndFillsTheRegistry) {
    Spawn();
    EXPECT_EQ(ear->spawned, player);
    EXPECT_EQ(GameController::GetPlayer(), player);
}

// The stick's length is about 0.21, too little to walk but enough to give a heading; equal parts
// right and forward make 45 degrees.
TEST_F(ControllerTest, ADeadZoneStickTurnsTheBodyWithoutMovingIt) {
    ThirdPersonController& c = Spawn();
    world.Advance(0.5f);
    Vector3 start = player->transform().position();
    Stick(0.15f, 0.15f);
    world.Advance(1.0f);
    EXPECT_NEAR(Vector3::Distance(Flat(player->transform().position()), Flat(start)), 0.0f, 1e-3f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 45.0f, 0.5f);
    EXPECT_EQ(c.speed(), 0.0f);
    EXPECT_EQ(animator->GetFloat("MotionSpeed"), 1.0f);
}

// Expected steps in three seconds are 3 / 0.6 = 5, 3 / 0.45 = 6.7 and 3 / 0.3 = 10, with one
// either way allowed because the window may open in the middle of an interval. The distance may
// differ by a twentieth.
TEST_F(ControllerTest, WalkRunAndSprintReachTheirSpeedsAndStepCadence) {
    struct Case {
        float h, v;
        bool sprint;
        float speed, interval;
    };
    ThirdPersonController& c = Spawn();
    world.Advance(0.5f);
    for (const Case& k : std::vector<Case>{
             {0.5f, 0.0f, false, 2.0f, 0.6f}, {0.95f, 0.0f, false, 5.335f, 0.45f}, {0.95f, 0.0f, true, 10.0f, 0.3f}}) {
        Stick(k.h, k.v);
        input->InjectKey(KeyCode::LeftShift, k.sprint);
        // Gives the speed time to reach its final value, so that it can be compared exactly and
        // the distance below is covered at full speed.
        world.Advance(1.0f);
        EXPECT_EQ(c.speed(), k.speed) << k.h << " sprint " << k.sprint;
        EXPECT_FLOAT_EQ(c.footstepDelay(), k.interval);
        Vector3 before = player->transform().position();
        int steps = SoundsOver(3.0f);
        EXPECT_NEAR(Vector3::Distance(Flat(player->transform().position()), Flat(before)), k.speed * 3.0f,
                    k.speed * 0.05f);
        EXPECT_NEAR(steps, 3.0f / k.interval, 1.0f) << "speed " << k.speed;
    }
}

TEST_F(ControllerTest, FromRestTheSpeedEasesInThousandthsThenSnaps) {
    ThirdPersonController& c = Spawn();
    world.Advance(0.5f);
    Stick(0.0f, 1.0f);
    world.Step();                        // the injected stick arrives at the start of this frame
    EXPECT_FLOAT_EQ(c.speed(), 0.889f);  // 5.335 / 6, rounded to thousandths
    float previous = c.speed();
    // The bound of 60 frames makes a speed that stops short of 5.335 fail at the last check
    // instead of looping for good.
    for (int i = 0; i < 60 && c.speed() != 5.335f; ++i) {
        world.Step();
        EXPECT_GE(c.speed(), previous);
        // A speed rounded to thousandths is a whole number once multiplied by 1000; the final
        // 5.335 passes as 5335.
        EXPECT_FLOAT_EQ(c.speed() * 1000.0f, std::round(c.speed() * 1000.0f));
        previous = c.speed();
    }
    EXPECT_EQ(c.speed(), 5.335f);
}

// Rising at 6 against a gravity of 15 peaks at 6 * 6 / (2 * 15) = 1.2 and lasts 0.8 seconds in
// total, so the 120 frames cover both the peak and the landing. The second spent standing
// beforehand satisfies the wait that the next test checks.
TEST_F(ControllerTest, JumpLaunchesAt6MetresASecondAndRisesToItsHeight) {
    ThirdPersonController& c = Spawn();
    world.Advance(1.0f);
    ASSERT_TRUE(c.Grounded);

    input->InjectKey(KeyCode::Space, true);
    world.Step();
    input->InjectKey(KeyCode::Space, false);
    // Launched at 6 m/s; the same frame's gravity already took 15/60 off.
    EXPECT_NEAR(c.verticalVelocity(), 6.0f - 15.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(animator->GetBool("Jump"));
    float peak = 0.0f;
    for (int i = 0; i < 120; ++i) {
        world.Step();
        peak = std::max(peak, player->transform().position().y);
    }
    EXPECT_NEAR(peak, 1.2f, 0.1f);
    EXPECT_TRUE(c.Grounded);
}

// Falling 0.3 at a gravity of 15 takes 0.2 seconds, so at 0.25 he has been down for about 0.05 and
// the first press is refused. After another half second the same press works.
TEST_F(ControllerTest, AnotherJumpNeedsHalfASecondOnTheGround) {
    ThirdPersonController& c = Spawn({0.0f, 0.3f, 0.0f});
    world.Advance(0.25f);  // dropped in and touched down
    ASSERT_TRUE(c.Grounded);
    // Holds the key for a single frame, so the second call is a new press and not a continued one.
    auto pressJump = [&] {
        input->InjectKey(KeyCode::Space, true);
        world.Step();
        input->InjectKey(KeyCode::Space, false);
    };
    pressJump();
    EXPECT_LE(c.verticalVelocity(), 0.0f);
    world.Advance(0.5f);
    pressJump();
    EXPECT_GT(c.verticalVelocity(), 5.0f);
}

// Zero gravity stops the fall but not the walk. The loaded event then brings gravity back, and two
// seconds are enough to drop the 5 units while the stick is still pushed.
TEST_F(ControllerTest, WeightlessTheCharacterHangsAndCannotJumpButWalks) {
    ThirdPersonController& c = Spawn({0.0f, 5.0f, 0.0f});
    c.Gravity = 0.0f;
    world.Advance(1.0f);
    EXPECT_NEAR(player->transform().position().y, 5.0f, 1e-3f);
    Stick(0.0f, 0.5f);
    world.Advance(1.0f);
    EXPECT_GT(player->transform().position().z, 1.0f);
    EXPECT_NEAR(player->transform().position().y, 5.0f, 1e-3f);

    EventManager::InvokeOnEnvironmentLoadedEvent();  // the city has loaded
    EXPECT_EQ(c.Gravity, ThirdPersonController::kLoadedGravity);
    world.Advance(2.0f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);
}

// The event acts on a controller that is enabled and whose gravity is zero. An event raised while
// he was disabled is lost, not kept for later, and a gravity of -20 is left as it was.
TEST_F(ControllerTest, GravityReturnsOnTheCitysArrivalOnlyToAnEnabledWeightlessPlayer) {
    ThirdPersonController& c = Spawn({0.0f, 5.0f, 0.0f});
    c.Gravity = 0.0f;
    world.Step();
    c.SetEnabled(false);
    EventManager::InvokeOnEnvironmentLoadedEvent();
    EXPECT_EQ(c.Gravity, 0.0f) << "a disabled controller no longer listens";
    c.SetEnabled(true);
    world.Advance(10.0f);
    EXPECT_EQ(c.Gravity, 0.0f) << "the controller waits for the city; a timer is the scene's to set";
    EventManager::InvokeOnEnvironmentLoadedEvent();
    EXPECT_EQ(c.Gravity, ThirdPersonController::kLoadedGravity);

    c.Gravity = -20.0f;  // chosen by scene data
    EventManager::InvokeOnEnvironmentLoadedEvent();
    EXPECT_EQ(c.Gravity, -20.0f);
}

// One pass sets isAiming and the other sets fighting, so each flag is shown to stop travel by
// itself. Starting 3 units up proves that the fall goes on: x and z stay put under a full stick
// while y reaches the ground.
TEST_F(ControllerTest, AimingOrFightingTurnsWithoutTravelAndStillFalls) {
    for (bool aiming : {true, false}) {
        ThirdPersonController& c = Spawn({aiming ? 0.0f : 20.0f, 3.0f, 0.0f});
        c.isAiming = aiming;
        c.fighting = !aiming;
        Stick(1.0f, 0.0f);
        world.Advance(1.5f);
        EXPECT_NEAR(player->transform().position().x, aiming ? 0.0f : 20.0f, 1e-3f);
        EXPECT_NEAR(player->transform().position().z, 0.0f, 1e-3f);
        EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);
        EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 0.5f);
        // The stick is centred and the player destroyed before the next pass spawns another, so
        // the new one starts without the old input or the old body nearby.
        Stick(0.0f, 0.0f);
        Destroy(*player);
        world.Step();
    }
}

// The times must cover the whole travel: 70 degrees in 8 seconds, then 100 from 70 to -30 in 11.
// Running into the limits is what lets the pitch be compared exactly.
TEST_F(ControllerTest, CameraPitchStopsAt70DownAndMinus30Up) {
    ThirdPersonController& c = Spawn();
    // A full tilt held turns the camera a sixth of a degree per unit of the stick's look rate.
    const float degreesPerSecond = input->settings().stickLookRate / 6.0f;
    input->InjectAxis("Mouse Y", -1.0f);
    world.Advance(8.0f);
    EXPECT_EQ(c.cameraPitch(), 70.0f);
    input->InjectAxis("Mouse Y", 1.0f);
    world.Advance(11.0f);
    EXPECT_EQ(c.cameraPitch(), -30.0f);
    input->InjectAxis("Mouse Y", 0.0f);
    input->InjectAxis("Mouse X", 1.0f);
    // Time for 45 degrees at the computed rate, so the yaw check follows the setting instead of a
    // fixed number.
    world.Advance(45.0f / degreesPerSecond);
    EXPECT_NEAR(c.cameraYaw(), 45.0f, 0.3f);
    Vector3 e = target->transform().eulerAngles();
    // The transform reports angles from 0 to 360, so a pitch of -30 reads as 330.
    EXPECT_NEAR(e.x, 330.0f, 0.01f);
    EXPECT_NEAR(e.y, c.cameraYaw(), 0.01f);
}

TEST_F(ControllerTest, SceneryArrivingAroundThePlayerOrAFallUnderTheCityPutsHimBackWhereHeCanStand) {
    ThirdPersonController& c = Spawn();
    // Widened to everything but characters, so that the building, which is given no layer of its
    // own, counts as scenery.
    c.GroundLayers = ~LayerMask::Of(LayerIndex::CharacterLayer);
    Stick(0.0f, 0.5f);
    world.Advance(3.0f);  // walks north on the ground, leaving safe spots behind
    Stick(0.0f, 0.0f);
    world.Step();
    const Vector3 walked = player->transform().position();
    ASSERT_GT(walked.z, 3.0f);

    // A building streams in where he stands.
    SceneObject& building = SceneObject::Create("Building");
    // Centred 5 above his feet and 10 high, the building starts at his feet; 4 wide, it has him 2
    // units from the nearest wall, well inside.
    building.transform().SetPosition(walked + Vector3{0, 5, 0});
    building.AddComponent<BoxCollider>().SetSize({4, 10, 4});
    world.Step(2);
    auto* capsule = player->GetComponent<CharacterController>();
    Vector3 feet = player->transform().position();
    EXPECT_FALSE(FallRecovery::Embedded(*capsule, feet, c.GroundLayers)) << "still inside the building";
    EXPECT_GT(feet.y, -0.05f) << "pushed out through the floor";
    EXPECT_LT(walked.z - feet.z, 6.0f) << "put back near where he was, not far away";
    EXPECT_TRUE(world.LogContains("Player recovered (inside scenery)"));

    // Ground that came too late: he is under the city.
    player->transform().SetPosition({feet.x, c.FallLimit - 5.0f, feet.z});
    world.Step(2);
    feet = player->transform().position();
    EXPECT_GT(feet.y, -0.05f);
    EXPECT_FALSE(FallRecovery::Embedded(*capsule, feet, c.GroundLayers));
    EXPECT_TRUE(world.LogContains("Player recovered (below the ground)"));
    world.Advance(1.0f);
    EXPECT_TRUE(c.Grounded) << "he lands and stays on the ground";
}

/// Feeds the look area's axis as a swipe does: an amount for this frame, from inside the frame.
struct Swipe : Component {
    float perFrame = 0.0f;
    // Adds the amount from inside the frame on each update; setting perFrame to 0 ends the swipe.
    void Update() override {
        if (auto* input = Engine::Current().GetService<InputSystem>()) input->AddVirtualAxisDelta("Mouse X", perFrame);
    }
};

// A swipe is an amount and a held stick is a rate. The 120 units are split over half a second of
// frames, 15 of 8 at 30 a second and 30 of 4 at 60, and must turn the camera 120 / 6 = 20 degrees
// at each rate. Scaling a swipe by frame time would make the results differ.
TEST(ControllerLook, ASwipeAndAHeldStickTurnTheCameraAlikeAtEveryFrameRate) {
    constexpr float kSwipe = 120.0f;  // look units over the whole swipe
    constexpr float kSeconds = 0.5f;
    std::vector<float> swiped, held;
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        TestWorld world{1.0f / fps};
        InputSystem& input = world.engine().AddService<InputSystem>();
        SceneObject& p = SceneObject::Create("Player");
        ThirdPersonController& c = p.AddComponent<ThirdPersonController>();
        c.VeyraCameraTarget = &SceneObject::Create("CameraTarget", &p.transform());
        Swipe& finger = SceneObject::Create("Finger").AddComponent<Swipe>();
        // Runs the first frame with no swipe, so the measured frames begin after start-up.
        world.Step();

        const int frames = static_cast<int>(std::lround(kSeconds * fps));
        finger.perFrame = kSwipe / static_cast<float>(frames);
        world.Step(frames);
        finger.perFrame = 0.0f;
        swiped.push_back(c.cameraYaw());

        input.InjectAxis("Mouse X", 0.5f);
        world.Step();  // the tilt arrives at the start of the next frame
        float before = c.cameraYaw();
        world.Step(frames);
        held.push_back(c.cameraYaw() - before);
    }
    for (std::size_t i = 1; i < swiped.size(); ++i) {
        EXPECT_NEAR(swiped[i], swiped[0], 1e-3f) << "a swipe turns as far at any frame rate";
        EXPECT_NEAR(held[i], held[0], 1e-3f) << "a held stick turns as fast at any frame rate";
    }
    // The loop compares the rates with one another; this check ties them to the real angle, so
    // being equally wrong would not pass.
    EXPECT_NEAR(swiped[0], kSwipe / 6.0f, 1e-3f);
}

// Footsteps do not depend on the switch: the cadence test hears them without turning it on. Here
// the stick stays centred, so any sound counted comes from the jump or the landing.
TEST_F(ControllerTest, FreshInstallStepsSoundButJumpsAndLandingsStayQuietUntilSoundIsSwitchedOn) {
    ThirdPersonController& c = Spawn();
    world.Advance(0.5f);
    EXPECT_FALSE(c.SXF_On);
    input->InjectKey(KeyCode::Space, true);
    world.Step(2);
    input->InjectKey(KeyCode::Space, false);
    EXPECT_EQ(SoundsOver(1.5f), 0);

    EventManager::InvokeOnToggleSFXEvent(true);
    EXPECT_TRUE(c.SXF_On);
    // A jump sound that lasts, so a landing sound right after take-off would show as its own start.
    c.jumpSFX = AudioClip::Create("long jump", 1, 1000, std::vector<float>(1000, 0.1f));
    input->InjectKey(KeyCode::Space, true);
    // The jump clip lasts a second and the flight 0.8, so the landing raises the voice count from
    // one to two and shows as a second start. The key stays down throughout, and a count of two
    // leaves no room for another jump.
    EXPECT_EQ(SoundsOver(1.5f), 2);  // one jump, one landing: none while leaving the ground
}

// With no reviveOffer set, the death event is raised during TakeDamage. The dead flag stays false,
// because it marks a player waiting for a revival, as the next test shows.
TEST_F(ControllerTest, DeathWithoutAReviveOfferEndsPlayAtOnce) {
    ThirdPersonController& c = Spawn();
    world.Step();
    health->TakeDamage(nullptr, 150);
    EXPECT_EQ(ear->deaths, 1);
    EXPECT_EQ(ear->lowHealth, 0);
    EXPECT_FALSE(c.dead);
    EXPECT_EQ(ear->healthUi, 1);
}

TEST_F(ControllerTest, DeathWithAReviveOfferWaitsAndTheRevivedPlayerCanDieAgain) {
    ThirdPersonController& c = Spawn();
    bool offer = true;
    // Asked when he dies, so changing the local flag later changes the outcome of the next death
    // without setting the callback again.
    c.reviveOffer = [&] { return offer; };
    world.Advance(0.5f);
    health->TakeDamage(nullptr, 150);
    EXPECT_EQ(ear->deaths, 0);
    EXPECT_EQ(ear->lowHealth, 1);
    EXPECT_TRUE(c.dead);
    EXPECT_TRUE(animator->GetTrigger("Dead"));

    Vector3 fell = player->transform().position();
    // The stick stays pushed from here on: it moves nobody while he is dead, and after the revival
    // he walks without new input.
    Stick(0.0f, 1.0f);
    world.Advance(0.5f);
    EXPECT_NEAR(Vector3::Distance(player->transform().position(), fell), 0.0f, 1e-4f);

    EventManager::InvokeOnPlayerRevivedEvent();
    EXPECT_FALSE(c.dead);
    EXPECT_EQ(health->stats.health, health->stats.maxHealth);
    EXPECT_TRUE(animator->GetTrigger("Revive"));
    world.Advance(0.5f);
    EXPECT_GT(player->transform().position().z, fell.z + 0.1f);

    offer = false;
    // The revival must have cleared the earlier death, or this damage would raise no event. With
    // the offer withdrawn, play ends at once.
    health->TakeDamage(nullptr, 150);
    EXPECT_EQ(ear->deaths, 1);
}

}  // namespace
}  // namespace rp
