/*
 * Drives GameManager through the start of play and the end of a mission. The fixture's Start
 * stores the game mode, builds a FreeMode scene with the manager wired to bare objects, and steps
 * once so that the manager acts on the stored values. Tests then advance the clock, raise events
 * or call the button handlers, and read the outcome from active flags, the player's Gravity,
 * PlayerPrefs and the scene name held by LoadingManager. The parameterised suite at the end adds
 * the popup, HUD and ads to follow the reward payment.
 */
#include <gtest/gtest.h>

#include "content/prefabs/PopupScreens.h"
#include "core/EventManager.h"
#include "core/LoadingManager.h"
#include "gameplay/GameManager.h"
#include "missions/PhoneManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/StandInAds.h"
#include "ui/GenericPopup.h"
#include "ui/PlayerUIStats.h"

namespace rp {
namespace {

using test::TestWorld;

class GameFlow : public ::testing::Test {
protected:
    // Each test calls this before touching the members, which are null until then. Preferences
    // that the manager reads at the start, such as CharacterID, must be stored earlier. A negative
    // mode stores nothing, which tests the default; the tests use 0 for free play and 1 for story.
    void Start(int gameMode) {
        if (gameMode >= 0) PlayerPrefs::SetInt("GameMode", gameMode);
        // Left empty on purpose: with no LoadingManager in it, the scene stays active and the
        // requested target can be checked without being loaded.
        world.engine().scenes().Register("Loading", [](Scene&) {});
        world.Build("FreeMode", [this](Scene&) {
            SceneObject& root = SceneObject::Create("GameManager");
            levels = &SceneObject::Create("Levels");
            fade = &SceneObject::Create("Fade");
            normalCam = &SceneObject::Create("PlayerCam");
            aimCam = &SceneObject::Create("PlayerAimCam");
            SceneObject& start = SceneObject::Create("FreeModeStart");
            start.transform().SetPosition({12, 0, -4});
            manager = &root.AddComponent<GameManager>();
            manager->levelManager = levels;
            manager->fade = fade;
            manager->playerCamera = normalCam;
            manager->playerAimCamera = aimCam;
            manager->freeModeStartPos = &start;
            manager->playerSpawnPoint = &SceneObject::Create("Spawn");
            phone = &SceneObject::Create("PhoneManager").AddComponent<PhoneManager>();
            manager->phoneManager = &phone->gameObject();
            // The prefab switches itself off, so an active player in a test shows that the manager
            // switched it on.
            manager->playerTemplates = {Prefab{"Hero", [](SceneObject& p) {
                                                   p.AddComponent<ThirdPersonController>();
                                                   p.SetActive(false);
                                               }}};
        });
        world.Step();
    }
    // Empty while no player has been spawned, which is the expected state in story play.
    ThirdPersonController* Controller() const { return manager->controller.get(); }

    TestWorld world{0.1f};
    GameManager* manager = nullptr;
    SceneObject* levels = nullptr;
    PhoneManager* phone = nullptr;
    SceneObject* fade = nullptr;
    SceneObject* normalCam = nullptr;
    SceneObject* aimCam = nullptr;
};

TEST_F(GameFlow, FreeModeByDefaultSpawnsWeightlessAndGivesGravityAfterEightSeconds) {
    Start(-1);
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_TRUE(phone->enabled()) << "free play takes phone calls";
    ASSERT_NE(Controller(), nullptr);
    SceneObject& player = Controller()->gameObject();
    EXPECT_TRUE(player.activeSelf());
    // Place and parent come from different objects: x 12 is that of the free-mode start, while the
    // parent is the spawn point.
    EXPECT_FLOAT_EQ(player.transform().position().x, 12.0f);
    EXPECT_EQ(player.transform().parent(), &manager->playerSpawnPoint->transform());
    EXPECT_FLOAT_EQ(Controller()->Gravity, 0.0f);

    // Start has already stepped one 0.1 s frame, so this check falls at about 7.6 s and the next
    // at about 8.2 s, on either side of the eight seconds.
    world.Advance(7.5f);
    EXPECT_FLOAT_EQ(Controller()->Gravity, 0.0f);
    EXPECT_TRUE(fade->activeSelf());
    world.Advance(0.6f);
    EXPECT_FLOAT_EQ(Controller()->Gravity, -15.0f);
    EXPECT_FALSE(fade->activeSelf());
}

TEST_F(GameFlow, TheCityReportingInGivesGravityAtOnce) {
    Start(0);
    world.Advance(2.0f);
    // Only about two of the eight seconds have passed, and no frame follows the event, so gravity
    // and fade must change inside the call itself.
    EventManager::InvokeOnEnvironmentLoadedEvent();
    EXPECT_FLOAT_EQ(Controller()->Gravity, -15.0f);
    EXPECT_FALSE(fade->activeSelf());
}

TEST_F(GameFlow, StoryModeLeavesTheSpawnToTheLevel) {
    Start(1);
    EXPECT_TRUE(levels->activeSelf());
    EXPECT_FALSE(phone->enabled()) << "no phone missions in story play";
    EXPECT_EQ(Controller(), nullptr);
    // The pending call is looked up by its name. If the method were renamed and this string left
    // as it is, the check would still pass but prove nothing.
    EXPECT_FALSE(manager->IsInvoking("EnablePlayerGravity"));
    // Longer than the eight seconds after which free play lifts the fade by itself.
    world.Advance(9.0f);
    EXPECT_TRUE(fade->activeSelf()) << "only the city loading ends the cover in story play";
}

// Stored values the game cannot play (a mode it does not know, a character since removed from the
// list) fall back to something playable, say so, and leave the store alone for the menus.
TEST_F(GameFlow, StoredValuesTheGameCannotPlayFallBackAndStayStored) {
    // The list holds a single character, so index 7 is out of range. It is stored before Start
    // because the manager picks the character while starting.
    PlayerPrefs::SetInt("CharacterID", 7);
    Start(5);
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_TRUE(phone->enabled());
    ASSERT_NE(Controller(), nullptr) << "the first character plays";
    EXPECT_TRUE(Controller()->gameObject().activeSelf());
    EXPECT_TRUE(world.LogContains("Stored game mode 5"));
    EXPECT_TRUE(world.LogContains("Stored character 7"));
    EXPECT_EQ(PlayerPrefs::GetInt("GameMode"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("CharacterID"), 7);
}

TEST_F(GameFlow, ASecondControllerRemovesItselfButStillSelectsTheMode) {
    Start(1);
    SceneObject& otherLevels = SceneObject::Create("OtherLevels");
    // Switched off first, so that its being active later can be put down to the duplicate.
    otherLevels.SetActive(false);
    SceneObject& other = SceneObject::Create("SecondGameManager");
    // Kept inactive so that levelManager can be set before the component wakes; activating the
    // object then runs it with the field in place.
    other.SetActive(false);
    auto& second = other.AddComponent<GameManager>();
    second.levelManager = &otherLevels;
    other.SetActive(true);
    EXPECT_TRUE(otherLevels.activeSelf()) << "story mode shows the duplicate's level objects too";
    EXPECT_EQ(GameManager::Instance.get(), manager);
    world.Step();
    // Only the duplicate component goes. Its object remains, which is why it can still be asked
    // here.
    EXPECT_EQ(other.GetComponent<GameManager>(), nullptr);
}

TEST_F(GameFlow, AimingSwapsTheCameras) {
    Start(0);
    // Aiming turns the view on and SetAim turns it off, so both calls must drive the same pair of
    // cameras.
    manager->Aiming(true);
    EXPECT_TRUE(aimCam->activeSelf());
    EXPECT_FALSE(normalCam->activeSelf());
    manager->SetAim(false);
    EXPECT_FALSE(aimCam->activeSelf());
    EXPECT_TRUE(normalCam->activeSelf());
}

TEST_F(GameFlow, CompletingLevelFourOpensFiveAndNextRestartsThroughLoading) {
    Start(1);
    // Written after Start, so the manager has to read the selected level at completion. The key
    // names the level being opened and not the one finished: 4 sets LevelCompletedStory5 and
    // leaves LevelCompletedStory4 at 0.
    PlayerPrefs::SetInt("SelectedLevelStory", 4);
    manager->OnMissioComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCompletedStory5"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCompletedStory4"), 0);

    manager->OnNextBtn();
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelStory"), 5);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "FreeMode");
    // The change of scene takes effect with the next frame, whereas the target's name is already
    // set above.
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

TEST_F(GameFlow, HomeUnpausesAndHeadsForTheMainMenu) {
    Start(0);
    Time::SetTimeScale(0.0f);
    manager->MainMenu();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "MainMenu");
}

struct RewardCase {
    const char* name;
    // Chooses the button to press: btn3 when true, btn2 when false.
    bool next;
    const char* sceneToLoad;
};

class MissionReward : public GameFlow, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MissionReward, ThePopupAfterTheScreenPaysTheRewardOnceOnEitherButton) {
    Start(1);
    PopupScreens screens = BuildPopupScreens();
    SceneObject& hud = SceneObject::Create("PlayerUIStats");
    hud.AddComponent<PlayerUIStats>();
    test::StandInAds& ads = SceneObject::Create("AdsManager").AddComponent<test::StandInAds>();
    PlayerPrefs::SetInt("Cash", 40);
    // Assigned after Start, which works because the manager needs the screen only once the mission
    // completes. It is switched off first so that its appearance can be noticed.
    manager->missionCompleteScreen = &SceneObject::Create("MissionComplete");
    manager->missionCompleteScreen->SetActive(false);
    manager->levelCompleteCash = 750;
    // Gives the popup, HUD and ads objects added above a frame to start before the mission ends.
    world.Step();

    manager->OnMissioComplete();
    EXPECT_TRUE(manager->missionCompleteScreen->activeSelf());
    EXPECT_FALSE(screens.popup->PopupActivation());
    // Waits for the manager's own screen time plus two frames, so the test follows if that time is
    // changed.
    world.Advance(manager->missionCompleteScreenTime + 0.2f);
    ASSERT_TRUE(screens.popup->PopupActivation());
    EXPECT_EQ(screens.popup->popupTitle_TMP->text(), "Mission Complete!");
    EXPECT_EQ(screens.popup->bodyText_TMP->text(), "Your reward for this mission is $750");

    Button& pressed = *(GetParam().next ? screens.popup->btn3 : screens.popup->btn2);
    pressed.Press();
    // The second press must do nothing: 40 and 750 make 790, while a second payment would give
    // 1540 and could show a second ad.
    pressed.Press();
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 790);
    EXPECT_EQ(LoadingManager::sceneToLoad(), GetParam().sceneToLoad);
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// The outer param is GoogleTest's wrapper and the inner one the RewardCase. Its name becomes part
// of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Buttons, MissionReward,
                         ::testing::Values(RewardCase{"Home", false, "MainMenu"}, RewardCase{"Next", true, "FreeMode"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace rp
