/*
 * Drives the pause, death, checkpoint and head-shot screens over the built HUD scene and checks
 * what is shown, the time scale, the interstitial count and the scene due to load. Input reaches
 * the menus either as injected keys, each followed by a world step, or through Click, which runs a
 * button's listeners at once. Leaving the scene shows in two stages: the target name can be read
 * straight after the click, and the active scene is "Loading" after the next step.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/LoadingManager.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "tests/hud/HudFixture.h"
#include "ui/MenusManager.h"

namespace rp {
namespace {

using test::Hud;

class InGameMenus : public Hud {
protected:
    // Invokes the listeners directly with no pointer involved, so neither the button's position
    // nor its visibility is tested here. A failed assertion leaves only Click, and the calling
    // test carries on.
    void Click(const std::string& button) {
        Button* b = Find(button).GetComponent<Button>();
        ASSERT_NE(b, nullptr) << button;
        b->onClick.Invoke();
    }
    MenusManager& Menus() const { return *FindObjectByName("Menus")->GetComponent<MenusManager>(); }
};

TEST_F(InGameMenus, TheBackKeyTwicePausesWithOneInterstitialThenResumes) {
    // The counter has to exist before the first back press, since Interstitials() reads 0 while
    // there is no ads manager.
    CountInterstitials();
    PressBack();
    EXPECT_TRUE(Menus().GamePaused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(Interstitials(), 1);

    // The count stays at 1 below: pausing asks for an interstitial, resuming does not.
    PressBack();
    EXPECT_FALSE(Menus().GamePaused);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(Interstitials(), 1);
}

// With no ads manager the request is skipped and the menu works just the same.
TEST_F(InGameMenus, PauseAndResumeButtonWorkWithoutAnyAdvertisement) {
    PressBack();
    ASSERT_TRUE(Shown("PauseMenu"));
    Click("PauseMenu/Card/ResumeButton");
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(InGameMenus, MainMenuFromThePauseMenuRestartsTimeAndLeavesThroughLoading) {
    PressBack();
    Click("PauseMenu/Card/MainMenuButton");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "MainMenu");
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

TEST_F(InGameMenus, DeathShowsTheMenuAndRestartReloadsTheActiveSceneThroughLoading) {
    CountInterstitials();
    EventManager::InvokeOnPlayerDeathEvent();
    EXPECT_TRUE(Shown("PlayerDeathMenu"));
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_EQ(Interstitials(), 1);

    // Death asked for one interstitial and the restart asks for another, hence 1 + 1 = 2.
    Click("PlayerDeathMenu/Card/RestartButton");
    EXPECT_EQ(Interstitials(), 2);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "FreeMode");
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

// Over the death menu the back key would offer a resume into a dead player; over a popup that
// stopped time itself, its resume would start the world behind the question.
TEST_F(InGameMenus, TheBackKeyDoesNotPauseOverTheDeathMenuOrSomeoneElsesPause) {
    EventManager::InvokeOnPlayerDeathEvent();
    PressBack();
    EXPECT_FALSE(Menus().GamePaused);
    EXPECT_FALSE(Shown("PauseMenu"));

    // With the death menu hidden by hand, the stopped clock is what is left to hold the pause
    // back. GamePaused is still false, which marks the stop as someone else's.
    Find("PlayerDeathMenu").SetActive(false);
    Time::SetTimeScale(0.0f);
    PressBack();
    EXPECT_FALSE(Menus().GamePaused);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Without a pointer: the pad's Start pauses, its A resumes; at death its cross moves down to
// the main menu and back, and A restarts.
TEST_F(InGameMenus, KeysAndThePadAnswerTheMenus) {
    // Each key is held for one step and let go for one, so two DownArrow calls in a row count as
    // two presses.
    auto press = [&](KeyCode key) {
        input->InjectKey(key, true);
        world.Step();
        input->InjectKey(key, false);
        world.Step();
    };
    PressBack();
    ASSERT_TRUE(Shown("PauseMenu"));
    press(KeyCode::Space);
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_EQ(Time::timeScale(), 1.0f);

    EventManager::InvokeOnPlayerDeathEvent();
    world.Step();
    // The first press moves to the main menu and the second comes back to restart. Were the
    // selection one entry off, Return would leave "MainMenu" as the scene to load.
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "FreeMode");
}

TEST_F(InGameMenus, CollectingTheCheckpointRewardClosesThePanelAndBringsTheControlsBack) {
    // Both states are set by hand to the opposite of what the click must leave behind.
    Find("CheckpointCompleteMenu").SetActive(true);
    hud->SetActive(false);
    Click("CheckpointCompleteMenu/CollectButton");
    EXPECT_FALSE(Shown("CheckpointCompleteMenu"));
    EXPECT_TRUE(hud->activeSelf());
}

// Real time: the banner goes after two seconds even while the game stands still.
TEST_F(InGameMenus, TheHeadShotBannerGoesAfterTwoSecondsOfRealTimeEvenPaused) {
    Time::SetTimeScale(0.0f);
    Menus().OnHeadShot();
    world.Step();
    Transform& banners = Find("HeadShots").transform();
    EXPECT_EQ(banners.children().size(), 1u);
    // 1.9 s falls short of the two seconds and 1.9 + 0.2 = 2.1 s is past them. At time scale 0 a
    // timer on scaled time would never run out.
    world.Advance(1.9f);
    EXPECT_EQ(banners.children().size(), 1u);
    world.Advance(0.2f);
    EXPECT_EQ(banners.children().size(), 0u);
}

TEST_F(InGameMenus, TheMouseLooksWhilePlayingAndIsLetGoInMenusAndTheWheel) {
    world.Step();
    EXPECT_TRUE(input->mouseLookWanted());
    PressBack();
    EXPECT_FALSE(input->mouseLookWanted());
    PressBack();
    EXPECT_TRUE(input->mouseLookWanted());
    Find("WeaponWheel").SetActive(true);
    world.Step();
    EXPECT_FALSE(input->mouseLookWanted());
    // The wheel is closed again so that the death menu is what lets the mouse go in the last
    // check.
    Find("WeaponWheel").SetActive(false);
    EventManager::InvokeOnPlayerDeathEvent();
    world.Step();
    EXPECT_FALSE(input->mouseLookWanted());
}

}  // namespace
}  // namespace rp
