/*
 * Drives the built menu scene through its handlers, button presses and injected keys, then checks
 * which panels are visible, what the preference store holds and which scene comes next. A test
 * puts stored values, services or an entry request in place first and then calls Build, because
 * the scene picks them up as it starts and the main and mode pointers are null until then. After
 * that, time moves only when the test steps or advances the world, so animations and scene changes
 * can be checked at chosen moments. The store belongs to the world and not to the scene, so a
 * value written in one Build is still there in the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/LoadingManager.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Reachability.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/ui/MenuSceneFixture.h"
#include "ui/ConnectivityPrompt.h"
#include "ui/GenericPopup.h"
#include "ui/MenuEntry.h"

namespace rp {
namespace {

using test::MenuScene;

// Protected inheritance lets the test bodies, which become subclasses of this one, use the scene's
// members unqualified. The base is built with its default store path.
class MainMenuTest : public ::testing::Test, protected MenuScene {
protected:
    // The found Text is dereferenced without a check, so the button must have one beneath it.
    static std::string Label(const Ref<Button>& button) {
        return button->gameObject().GetComponentInChildren<Text>(true)->text();
    }
    PreferenceStore& prefs() { return world.engine().prefs(); }
};

TEST_F(MainMenuTest, TheCashLabelShowsTheStoredCashWithADollarSign) {
    struct Case {
        bool stored;
        int cash;
        const char* shown;
    };
    // The unstored case has to come first. The rounds share one store, so once a later case has
    // written the cash there is no missing key left to test.
    for (const Case& c : {Case{false, 0, "$0"}, Case{true, 0, "$0"}, Case{true, 1250, "$1250"}}) {
        SCOPED_TRACE(c.shown);
        if (c.stored) prefs().SetInt(PrefKey::Cash, c.cash);
        // A new Build per case makes a new label that reads the current store, and also refreshes
        // main, which pointed into the previous scene.
        Build();
        // An assertion and not an expectation, because the next line dereferences both pointers.
        ASSERT_TRUE(main && main->cashText);
        EXPECT_EQ(main->cashText->text(), c.shown);
    }
}

TEST_F(MainMenuTest, OpeningTheMenuAlwaysOpensTheFirstStoryLevel) {
    // A fresh store, then one where something wrote the level shut.
    Build();
    // The fallback of -1 tells a key that was never written apart from a stored 0.
    EXPECT_EQ(prefs().GetInt(PrefKey::LevelCompletedStory(0), -1), 1);
    prefs().SetInt(PrefKey::LevelCompletedStory(0), 0);
    // There is no second Build here, so the value can only come back to 1 through the menu being
    // switched off and on again.
    main->gameObject().SetActive(false);
    main->gameObject().SetActive(true);
    EXPECT_EQ(prefs().GetInt(PrefKey::LevelCompletedStory(0), -1), 1);
}

TEST_F(MainMenuTest, ThePlayButtonRisesWithThePanelAndSlidesInFromTheLeft) {
    Build();
    Transform& play = main->playButton->transform();
    Transform& bottom = main->bottomPanel->transform();
    // Two steps of 1/60 s put the check about 0.03 s into the animation, before the button has
    // begun to slide.
    world.Step(2);
    EXPECT_LT(play.localPosition().x, -600.0f) << "it waits off to the left while the panel rises";
    // About 0.33 s have now passed and the panel must be at its resting height. The next 0.25 s
    // bring the button to x = 0, so the whole entrance fits in roughly 0.58 s.
    world.Advance(0.3f);
    EXPECT_FLOAT_EQ(bottom.localPosition().y, MainMenu::kBottomPanelY);
    world.Advance(0.25f);
    EXPECT_FLOAT_EQ(play.localPosition().x, 0.0f);
}

TEST_F(MainMenuTest, PlayOpensTheCharacterScreenInPlaceOfTheMenu) {
    Build();
    main->playButton->Press();
    EXPECT_FALSE(main->gameObject().activeSelf());
    EXPECT_TRUE(Shown(main->characterMenu));
    // A quarter of a second lands in the middle of the growth, so both bounds hold: it has started
    // and has not finished. The further 0.35 s make 0.6 s in total, by which time the scale must
    // be exactly 1.
    world.Advance(0.25f);
    EXPECT_GT(main->characterMenu->transform().localScale().x, 0.1f);
    EXPECT_LT(main->characterMenu->transform().localScale().x, 1.0f) << "it grows in";
    world.Advance(0.35f);
    EXPECT_FLOAT_EQ(main->characterMenu->transform().localScale().x, 1.0f);
}

TEST_F(MainMenuTest, EachOutwardLinkAsksFirstAndOpensOnlyItsOwnPage) {
    // Pointers to members let one table pair a menu handler with the link it should open, so the
    // loop body is the same for the three links.
    struct Case {
        void (MainMenu::*button)();
        const char* body;
        const char* first;
        std::string WebLinks::*address;
    };
    const Case cases[] = {
        {&MainMenu::OnPrivacyButton, "Do you want to read our privacy policy on our website?", "Privacy Policy",
         &WebLinks::privacyPolicy},
        {&MainMenu::OnMoreGames, "Do want check more games from us on store page?", "More Games", &WebLinks::moreGames},
        {&MainMenu::OnRateUs, "Do want  to rate us on our store page?", "Rate Us", &WebLinks::rateUs},
    };
    Build();
    GenericPopup* popup = GenericPopup::Instance.get();
    ASSERT_TRUE(popup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Taken from the same content object the scene was built from, so the test follows the
        // data file and holds no address of its own.
        const std::string address = content.links.*c.address;
        (main->*c.button)();
        EXPECT_EQ(popup->popupTitle_TMP->text(), "Alert!");
        EXPECT_EQ(popup->bodyText_TMP->text(), c.body);
        EXPECT_EQ(Label(popup->btn2), c.first);
        EXPECT_EQ(Label(popup->btn3), "No Thanks");
        // Checked while the box is still asking, so a handler that opened the page straight away
        // would fail here.
        EXPECT_FALSE(world.LogContains("Open address " + address));
        popup->btn2->Press();
        EXPECT_TRUE(world.LogContains("Open address " + address));
        EXPECT_FALSE(popup->PopupActivation());
    }
}

TEST_F(MainMenuTest, FreeModeStoresZeroAndLoadsTheCityAtOnce) {
    Build();
    main->playButton->Press();
    main->modeMenu->SetActive(true);
    mode->modeButtons[0]->Press();
    // Free mode is stored as 0, so the fallback must be something else; with a fallback of 0, a
    // missing write would pass unnoticed.
    EXPECT_EQ(prefs().GetInt(PrefKey::GameMode, -1), 0);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "FreeMode");
    // One step is enough for the change of scene. The active scene is then the loading scene,
    // while the real destination waits in LoadingManager.
    world.Step();
    EXPECT_EQ(ActiveScene(), "Loading");
}

// Each mode button names its mode for the analytics before the mode takes the player on.
TEST_F(MainMenuTest, EachModeButtonStoresItsNameForTheAnalytics) {
    // Story mode goes first because it stays in the menu, whereas button 0 starts the move to the
    // loading scene.
    const std::pair<int, const char*> cases[] = {{1, "Story Mode"}, {0, "Free Mode"}};
    Build();
    main->modeMenu->SetActive(true);
    for (const auto& [button, name] : cases) {
        SCOPED_TRACE(name);
        mode->modeButtons[static_cast<std::size_t>(button)]->Press();
        EXPECT_EQ(prefs().GetString(PrefKey::Selected_mode_Name), name);
    }
}

TEST_F(MainMenuTest, StoryModeStoresOneAndOnlyOpensTheLevelList) {
    Build();
    main->modeMenu->SetActive(true);
    mode->modeButtons[1]->Press();
    EXPECT_EQ(prefs().GetInt(PrefKey::GameMode, -1), 1);
    EXPECT_TRUE(Shown(mode->levelsObj));
    // The scene name is reached statically, so when tests share a process this also relies on a
    // name set by an earlier test not surviving into this world.
    EXPECT_TRUE(LoadingManager::sceneToLoad().empty());
    // A few steps give a wrongly started load time to show itself before the active scene is
    // checked.
    world.Step(3);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    // The level list's own button goes on from here, to the story scene.
    mode->StartLevel();
    EXPECT_EQ(LoadingManager::sceneToLoad(), "StoryMode");
}

// The level list behind story mode wants the network: offline, the box asks to connect and asks
// again after each failed try; back online it goes, and the list is there. Online nothing asks.
TEST_F(MainMenuTest, StoryModeOfflineAsksToConnectUntilTheDeviceIsOnline) {
    // The service is added and set offline before Build, so the scene never sees a moment with the
    // network up.
    Reachability& reachability = world.engine().AddService<Reachability>();
    reachability.reachable = false;
    Build();
    GenericPopup* popup = GenericPopup::Instance.get();
    ASSERT_TRUE(popup);
    main->modeMenu->SetActive(true);
    mode->modeButtons[1]->Press();
    ASSERT_TRUE(popup->PopupActivation());
    EXPECT_EQ(popup->popupTitle_TMP->text(), "Alert!");
    EXPECT_EQ(popup->bodyText_TMP->text(), ConnectivityPrompt::kOfflineBody);
    EXPECT_EQ(Label(popup->btn1), "Connect");
    // The list is already open behind the box: being offline adds the question but does not hold
    // the list back.
    EXPECT_TRUE(Shown(mode->levelsObj));

    popup->btn1->Press();
    EXPECT_FALSE(popup->PopupActivation());
    // Pressing Connect closes the box at once and the retry comes later. The extra 0.1 s makes
    // sure the wait has fully run out before the box is expected again.
    world.Advance(ConnectivityPrompt::kRetrySeconds + 0.1f);
    ASSERT_TRUE(popup->PopupActivation()) << "still offline";
    EXPECT_EQ(popup->bodyText_TMP->text(), ConnectivityPrompt::kStillOfflineBody);
    EXPECT_TRUE(world.LogContains("Reprompting"));

    // Going online does not close the box by itself here; Connect is pressed once more and the
    // same wait must then end without a new question.
    reachability.reachable = true;
    popup->btn1->Press();
    world.Advance(ConnectivityPrompt::kRetrySeconds + 0.1f);
    EXPECT_FALSE(popup->PopupActivation());
    EXPECT_TRUE(Shown(mode->levelsObj));
    EXPECT_TRUE(mode->CheckAndPromptInternetConnectivity());
    EXPECT_FALSE(popup->PopupActivation());
}

TEST_F(MainMenuTest, BackFromTheModesShowsTheMenuAloneAndTheModesShowAgainWhenReopened) {
    Build();
    main->playButton->Press();
    main->modeMenu->SetActive(true);  // the character screen's Select
    mode->OnBackButton();
    // The modes need time to animate away before their panel is hidden, so visibility is checked
    // after the wait.
    world.Advance(0.6f);
    EXPECT_TRUE(Shown(&main->gameObject()));
    EXPECT_FALSE(Shown(main->characterMenu));
    EXPECT_FALSE(Shown(main->modeMenu));

    main->modeMenu->SetActive(true);
    // On reopening, the panel must be at full size at once while its first button starts from
    // zero. A scale left over from the closing animation would show up here.
    EXPECT_FLOAT_EQ(main->modeMenu->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(mode->modeButtons[0]->transform().localScale().x, 0.0f);
    world.Advance(0.6f);
    for (const Ref<Button>& button : mode->modeButtons) EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
}

TEST_F(MainMenuTest, TheMenusKeysPressNothingBehindABox) {
    Build();
    main->OnRateUs();
    // Key down and key up each get a step of their own, so the press would be noticed whether the
    // menu reacts to the key going down or coming up.
    input->InjectKey(KeyCode::Return, true);
    world.Step();
    input->InjectKey(KeyCode::Return, false);
    world.Step();
    EXPECT_TRUE(Shown(&main->gameObject())) << "Play, the menu's first choice, stayed unpressed";
    // The box must also still be up, so Return has neither reached the menu nor answered the
    // question.
    EXPECT_TRUE(GenericPopup::Instance->PopupActivation());
}

TEST_F(MainMenuTest, TheBackKeyLeavesTheSettingsAndTheModesButNotTheLevelListOverThem) {
    Build();
    main->OnSettingsButton();
    world.Step();
    // Keys meant for the panel on top never reach the menu under it.
    input->InjectKey(KeyCode::Return, true);
    world.Step();
    input->InjectKey(KeyCode::Return, false);
    EXPECT_TRUE(Shown(&main->gameObject()));
    PressBack();
    EXPECT_FALSE(settings->gameObject().activeSelf());

    main->modeMenu->SetActive(true);
    // With the list open over the modes, the first Back must leave the modes alone. Once the list
    // is hidden, the same key closes them, which shows that the list was what held it back.
    mode->levelsObj->SetActive(true);
    PressBack();
    EXPECT_TRUE(Shown(main->modeMenu));
    mode->levelsObj->SetActive(false);
    PressBack();
    world.Advance(0.6f);
    EXPECT_FALSE(Shown(main->modeMenu));
    EXPECT_TRUE(Shown(&main->gameObject()));
}

TEST_F(MainMenuTest, ComingBackForTheLevelListOpensItOnceAndStillOpensTheFirstLevel) {
    // The request is kept outside the scene and must be set before Build, since the starting menu
    // reads it.
    MenuEntry::requested() = MenuEntryPanel::LevelSelect;
    Build();
    EXPECT_FALSE(Shown(&main->gameObject()));
    EXPECT_TRUE(Shown(mode->levelsObj));
    // The menu itself is hidden on this path, yet the first level must still be written as open.
    EXPECT_EQ(prefs().GetInt(PrefKey::LevelCompletedStory(0), -1), 1);
    // The request is used up by this visit, so the next one starts on the main menu again.
    EXPECT_EQ(MenuEntry::requested(), MenuEntryPanel::MainMenu);
}

}  // namespace
}  // namespace rp
