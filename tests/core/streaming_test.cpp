/*
 * Tests how districts are loaded as the player comes near and unloaded some time after he leaves.
 * Most tests call OnTriggerEnter and OnTriggerExit on a SceneDetector by hand, step the world, and
 * compare its sceneLoaded flag with what SceneManager knows. StreamingRing gets a world of its
 * own, where the player's position and capsule decide in place of trigger contacts. A short last
 * test covers Deactivator.
 */
#include <gtest/gtest.h>

#include "core/Deactivator.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/SceneDetector.h"
#include "core/StreamingRing.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

struct EnvironmentCounter : Component {
    int raised = 0;
    void OnEnable() override { EventManager::AddOnEnvironmentLoadedEventListener({this, &EnvironmentCounter::Heard}); }
    // A listener is named by its object and method together, so the same pair must be passed here
    // as in OnEnable; otherwise the event would go on pointing at a component that may be gone.
    void OnDisable() override {
        EventManager::RemoveOnEnvironmentLoadedEventListener({this, &EnvironmentCounter::Heard});
    }
    void Heard() { ++raised; }
};

// Trigger contacts are the physics world's business; here the detector is told of them directly.
class Streaming : public ::testing::Test {
protected:
    Streaming() {
        world.engine().scenes().Register("North", [](Scene&) { SceneObject::Create("NorthGround"); });
        world.engine().scenes().Register("South", [](Scene&) { SceneObject::Create("SouthGround"); });
        world.Build("City", [&](Scene&) {
            north = &MakeDetector("North");
            south = &MakeDetector("South");
            counter = &SceneObject::Create("Counter").AddComponent<EnvironmentCounter>();
            SceneObject& p = SceneObject::Create("Player");
            // The tag is what sets this collider apart from the crate's, which is of the same
            // type.
            p.SetTag("Player");
            player = &p.AddComponent<BoxCollider>();
            SceneObject& c = SceneObject::Create("Crate");
            crate = &c.AddComponent<BoxCollider>();
        });
    }
    // The district must be one of the scene names registered above: "North" makes an object called
    // "NorthVolume" that loads the scene "North".
    static SceneDetector& MakeDetector(const std::string& district) {
        auto& d = SceneObject::Create(district + "Volume").AddComponent<SceneDetector>();
        d.sceneName = district;
        return d;
    }
    // Sends one entry, then steps until the flag is set, for at most 20 frames or 2 s. It gives up
    // silently, so a test that depends on the load should check the flag. If the district is
    // already loaded, the entry is sent but no frame passes.
    void LoadFully(SceneDetector& d) {
        d.OnTriggerEnter(*player);
        for (int i = 0; i < 20 && !d.sceneLoaded; ++i) world.Step();
    }
    TestWorld world{0.1f};
    SceneDetector* north = nullptr;
    SceneDetector* south = nullptr;
    EnvironmentCounter* counter = nullptr;
    Collider* player = nullptr;
    Collider* crate = nullptr;
};

TEST_F(Streaming, OnlyThePlayerLoadsADistrictAndTheFirstLoadAnnouncesTheEnvironmentOnce) {
    north->OnTriggerEnter(*crate);
    // A few frames are allowed so that a load started by mistake would have time to show.
    world.Step(5);
    EXPECT_EQ(SceneManager::GetSceneByName("North"), nullptr);

    LoadFully(*north);
    ASSERT_TRUE(north->sceneLoaded);
    EXPECT_NE(SceneManager::GetSceneByName("North"), nullptr);
    // The district is loaded beside the city, which stays the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "City");
    EXPECT_EQ(counter->raised, 1);
    // South has loaded nothing yet but is marked as well, so the mark is shared between detectors.
    EXPECT_TRUE(north->gameStarted && south->gameStarted);

    LoadFully(*south);
    EXPECT_TRUE(south->sceneLoaded);
    EXPECT_EQ(counter->raised, 1) << "a later district does not announce it again";
}

TEST_F(Streaming, ADistrictUnloadsFiveSecondsAfterThePlayerOnFootLeaves) {
    LoadFully(*north);
    north->OnTriggerExit(*player);
    // The two advances bracket the delay: 4.8 s is still short of five, 5.3 s is past it.
    world.Advance(4.8f);
    EXPECT_TRUE(north->sceneLoaded);
    world.Advance(0.5f);
    EXPECT_FALSE(north->sceneLoaded);
    // The flag drops before the scene is gone, so one more frame is needed before the scene and
    // its objects can be expected to have disappeared.
    world.Step();
    EXPECT_EQ(SceneManager::GetSceneByName("North"), nullptr);
    EXPECT_FALSE(FindObjectByName("NorthGround"));
}

TEST_F(Streaming, ComingBackInTimeKeepsItAndTheCountDownStartsAfreshAtTheNextExit) {
    LoadFully(*north);
    north->OnTriggerExit(*player);
    world.Advance(3.0f);
    north->OnTriggerEnter(*player);
    world.Advance(10.0f);
    EXPECT_TRUE(north->sceneLoaded);

    // Three seconds of the first count-down had been used. Had it resumed from there, it would end
    // after two more, and the check at 4.8 s would fail.
    north->OnTriggerExit(*player);
    world.Advance(4.8f);
    EXPECT_TRUE(north->sceneLoaded) << "a full five seconds again";
    world.Advance(0.5f);
    EXPECT_FALSE(north->sceneLoaded);
}

TEST_F(Streaming, AnEntryDuringTheLoadDoesNotLoadTheDistrictTwice) {
    north->OnTriggerEnter(*player);
    north->OnTriggerEnter(*player);
    for (int i = 0; i < 10; ++i) world.Step();
    // The city plus one North; a second load would make it three.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(Streaming, LeavingBeforeTheLoadCompletesStillUnloadsTheDistrict) {
    north->OnTriggerEnter(*player);
    north->OnTriggerExit(*player);
    for (int i = 0; i < 20 && !north->sceneLoaded; ++i) world.Step();
    ASSERT_TRUE(north->sceneLoaded) << "a load that has begun completes";
    // Counted from the end of the load, 5.5 s is enough even for a count-down that begins only
    // then.
    world.Advance(5.5f);
    EXPECT_FALSE(north->sceneLoaded);
    world.Step();
    EXPECT_EQ(SceneManager::GetSceneByName("North"), nullptr);
}

TEST_F(Streaming, LeavingAndComingBackDuringTheLoadKeepsTheDistrict) {
    north->OnTriggerEnter(*player);
    north->OnTriggerExit(*player);
    north->OnTriggerEnter(*player);
    // This sends a further entry, so the detector hears three entries and one exit in all, and the
    // single exit must not win.
    LoadFully(*north);
    world.Advance(10.0f);
    EXPECT_TRUE(north->sceneLoaded);
}

TEST_F(Streaming, AnEntryAfterAnUnloadLoadsAgainAndStays) {
    LoadFully(*north);
    north->OnTriggerExit(*player);
    world.Advance(5.5f);
    ASSERT_FALSE(north->sceneLoaded);
    // Relies on the assertion above: with the flag still set, this would return without stepping,
    // and no second load would be tested.
    LoadFully(*north);
    world.Advance(10.0f);
    EXPECT_TRUE(north->sceneLoaded) << "the player is inside: the old exit no longer counts";
}

// The ring around the player: North's ground spans x 0..100, the ring reaches 50 m past it. The
// player walks up, drives away in a car (capsule off) and gets out far off.
TEST(StreamingRing, StreamsInWithinReachAndOnlyTheWalkOutStartsTheCountDown) {
    TestWorld world{0.1f};
    world.engine().scenes().Register("North", [](Scene&) { SceneObject::Create("NorthGround"); });
    SceneDetector* north = nullptr;
    SceneObject* player = nullptr;
    CharacterController* capsule = nullptr;
    world.Build("City", [&](Scene&) {
        north = &SceneObject::Create("NorthVolume").AddComponent<SceneDetector>();
        north->sceneName = "North";
        StreamingRing& ring = SceneObject::Create("Streaming").AddComponent<StreamingRing>();
        ring.reach = 50.0f;
        ring.districts = {{north, 0.0f, 0.0f, 100.0f, 100.0f}};
        player = &SceneObject::Create("Player");
        // At z 50 the player is level with the middle of North's ground, so only x counts: -60 is
        // 60 m away and beyond the reach of 50, while -45 further down is within it.
        player->transform().SetPosition({-60.0f, 0.0f, 50.0f});
        capsule = &player->AddComponent<CharacterController>();
        GameController::AddPlayer(player);
    });
    world.Advance(2.0f);
    EXPECT_FALSE(north->sceneLoaded) << "60 m off: out of reach";

    player->transform().SetPosition({-45.0f, 0.0f, 50.0f});
    world.Advance(1.0f);
    ASSERT_TRUE(north->sceneLoaded);

    // With the capsule off, leaving must not count as walking out: ten seconds at 300 m is twice
    // the delay, yet the district stays.
    capsule->SetEnabled(false);  // seated in a car, which drives off
    player->transform().SetPosition({-300.0f, 0.0f, 50.0f});
    world.Advance(10.0f);
    EXPECT_TRUE(north->sceneLoaded) << "driving out keeps the district";

    // The player does not move after this, so getting out beyond the reach has to start the
    // count-down by itself. It has run 3 s at the first check and 6 s at the second.
    capsule->SetEnabled(true);  // out of the car, on foot far away
    world.Advance(3.0f);
    EXPECT_TRUE(north->sceneLoaded) << "the count-down runs";
    world.Advance(3.0f);
    EXPECT_FALSE(north->sceneLoaded);
    EXPECT_EQ(SceneManager::GetSceneByName("North"), nullptr);
}

TEST(Deactivator, SwitchesOffWhatEntersIt) {
    TestWorld world;
    auto& volume = SceneObject::Create("OutOfBounds").AddComponent<Deactivator>();
    SceneObject& crate = SceneObject::Create("Crate");
    // No frame is stepped, so the effect must be immediate, and it applies to the collider's whole
    // object.
    volume.OnTriggerEnter(crate.AddComponent<BoxCollider>());
    EXPECT_FALSE(crate.activeSelf());
}

}  // namespace
}  // namespace rp
