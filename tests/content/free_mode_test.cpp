/*
 * Plays the game's registered scenes in a world without a renderer and checks what a player meets
 * there: spawning, dying, picking up cash and changing scene. The fixture loads the content and
 * registers the scenes; each test loads one by name, advances time in steps of 1/60 s and reads
 * the result through the game's own lookups. Waiting is part of each check, since districts arrive
 * and scenes change over several frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "core/LoadingManager.h"
#include "core/PreferenceKeys.h"
#include "core/SceneDetector.h"
#include "gameplay/GameManager.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "player/EquipingSystem.h"
#include "player/Health.h"
#include "player/PlayerDeathCam.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

// The game's own scenes, headless, with every service but the renderer.
class GameScenes : public ::testing::Test {
protected:
    GameScenes() {
        AddServicesBeforeRenderer(world.engine());
        AddServicesAfterRenderer(world.engine());
        RegisterScenes(world.engine().scenes(), *load.content);
    }
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    TestWorld world{1.0f / 60.0f};
};

// The player spawns weightless, the district under the spawn streams in, gravity arrives and the
// player stands on the sidewalk instead of falling through the city.
TEST_F(GameScenes, ThePlayerSpawnsTheDistrictStreamsInAndThePlayerStandsOnTheSidewalk) {
    ASSERT_TRUE(load.content) << load.error;
    SceneManager::LoadScene("FreeMode");
    // Two steps are enough for the player to exist, but the check of zero gravity below needs the
    // district not to have arrived yet, so a longer wait here would break it.
    world.Step(2);

    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<ThirdPersonController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->Gravity, 0.0f);

    world.Advance(3.0f);
    // The home district's scene bears the district's name, so the layout tells which scene to look
    // for.
    const District& home = load.content->city.districts[static_cast<std::size_t>(
        load.content->city.DistrictAt(load.content->city.playerSpawn.position))];
    EXPECT_NE(SceneManager::GetSceneByName(home.name), nullptr) << "the spawn district streamed in";
    EXPECT_FLOAT_EQ(controller->Gravity, -15.0f) << "the district's arrival gave gravity";
    EXPECT_FALSE(GameManager::Instance->fade->activeSelf());

    world.Advance(3.0f);
    Vector3 feet = player->transform().position();
    // Another 3 seconds under gravity would carry a player without ground far below the spawn; a
    // quarter of a metre allows for settling on the sidewalk.
    EXPECT_NEAR(feet.y, load.content->city.playerSpawn.position.y, 0.25f) << "standing, not falling";
    EXPECT_TRUE(player->GetComponent<CharacterController>()->isGrounded());
}

TEST_F(GameScenes, ThePlayersDeathHandsTheViewToTheDeathCamera) {
    SceneManager::LoadScene("FreeMode");
    world.Advance(3.0f);
    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    const auto deathCams = FindObjectsOfType<PlayerDeathCam>();
    ASSERT_EQ(deathCams.size(), 1u);
    ASSERT_TRUE(deathCams.front()->deathCam);
    EXPECT_EQ(deathCams.front()->deathCam->follow(), &player->transform());
    // The death camera follows the player from the start but is not the live one. Death only
    // changes which camera is live, so both facts are checked before the damage is dealt.
    EXPECT_NE(VirtualCamera::live(), deathCams.front()->deathCam.get());

    player->GetComponent<Health>()->TakeDamage(nullptr, 1000);  // no revive offer: death is final
    world.Step();
    EXPECT_EQ(VirtualCamera::live(), deathCams.front()->deathCam.get());
}

// Free mode's street: a cash note the player walks into pays once and the HUD saves it; the
// player carries his gun slots under the right hand. Story mode lays no street pickups.
TEST_F(GameScenes, AStreetNotePaysTheWalkerOnceAndTheHudSavesIt) {
    ASSERT_TRUE(load.content) << load.error;
    // Pickups are of several kinds, so the first cash note is searched for; the check against end
    // comes before the iterator is used.
    const auto note = std::find_if(load.content->city.pickups.begin(), load.content->city.pickups.end(),
                                   [](const PickupSpot& p) { return p.kind == PickupKind::Cash; });
    ASSERT_NE(note, load.content->city.pickups.end());
    SceneManager::LoadScene("FreeMode");
    world.Advance(3.0f);
    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    const EquipingSystem* guns = player->GetComponent<EquipingSystem>();
    ASSERT_NE(guns, nullptr);
    ASSERT_TRUE(guns->gunHolder);
    EXPECT_EQ(guns->gunHolder->name(), "GunHolder");

    SceneObject* lying = FindObjectByName(note->spot.name);
    ASSERT_NE(lying, nullptr);
    // The player is set down on the note instead of walking there, and the steps after it give the
    // contact time to be noticed and the payment to be saved.
    player->transform().SetPosition(note->spot.position);
    world.Step(3);
    const std::int32_t cash = PlayerPrefs::GetInt(PrefKey::Cash, 0);
    // A note is worth 10, 20, 30, 40 or 50. The fallback of 0 fails the lower limit, so this also
    // shows that the cash reached the preferences.
    EXPECT_TRUE(cash >= 10 && cash <= 50 && cash % 10 == 0) << cash;
    EXPECT_FALSE(lying->activeSelf());
    // He moves 3 m off and comes back, so that the second visit is a new arrival and not a
    // continued contact.
    player->transform().SetPosition(note->spot.position + Vector3{3, 0, 0});
    world.Step(3);
    player->transform().SetPosition(note->spot.position);
    world.Step(3);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKey::Cash, 0), cash) << "a note pays once";

    // The mode is stored before the scene is loaded, so that the scene is built for story mode.
    PlayerPrefs::SetInt(PrefKey::GameMode, 1);
    SceneManager::LoadScene("StoryMode");
    world.Step(2);
    EXPECT_EQ(FindObjectByName("StreetPickups"), nullptr);
}

TEST_F(GameScenes, ASceneChangeGoesThroughTheLoadingScreen) {
    GameController::LoadScene("FreeMode");
    // After two steps the loading screen must be the active scene, not free mode itself. The 5
    // seconds that follow are 300 frames, in which it has to hand over to the scene asked for.
    world.Step(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_NE(FindObjectOfType<LoadingManager>(), nullptr);
    world.Advance(5.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "FreeMode");
    EXPECT_NE(GameController::GetPlayer(), nullptr);
}

}  // namespace
}  // namespace rp
