#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/prefabs/LevelSelect.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/Widgets.h"
#include "core/LoadingManager.h"
#include "gameplay/GameManager.h"
#include "missions/LevelBtnController.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/StandInAds.h"
#include "ui/GenericPopup.h"

namespace rp {
namespace {

using test::TestWorld;

// The level list opened in a menu scene of its own, with the message box and an ads manager.
struct LevelList {
    // Registers the empty "Loading" scene first, then builds the menu. The pointers below are
    // filled inside the scene callback, so they are usable only once Build has run it. The mode
    // menu starts hidden, which lets the Back test tell that Back showed it.
    explicit LevelList(TestWorld& world) {
        world.engine().scenes().Register("Loading", [](Scene&) {});
        world.Build("MainMenu", [this](Scene&) {
            popups = BuildPopupScreens();
            ads = &SceneObject::Create("AdsManager").AddComponent<test::StandInAds>();
            SceneObject& canvas = Widgets::Canvas("Menu");
            mode = &SceneObject::Create("ModeMenu", &canvas.transform());
            mode->SetActive(false);
            panel = &BuildLevelSelect(canvas.transform(), MenuLinks{nullptr, mode});
        });
        // The list is switched on only after the whole scene exists, and gets one frame before a
        // test reads its buttons.
        panel->SetActive(true);
        world.Step();
    }
    // Takes a number from 0, while the objects are named from 1: Button(4) finds "Level 5". The
    // result of the search is not checked for null, so n must belong to an existing button.
    LevelBtnController& Button(int n) const {
        return *FindObjectByName(fmt::format("Level {}", n + 1))->GetComponent<LevelBtnController>();
    }
    bool Open(int n) const { return !Button(n).image_off->activeSelf(); }
    // The type needs its namespace here because the member function Button hides the class of the
    // same name.
    void Press(int n) const { Button(n).GetComponent<rp::Button>()->Press(); }

    PopupScreens popups{};
    test::StandInAds* ads = nullptr;
    SceneObject* mode = nullptr;
    SceneObject* panel = nullptr;
};

TEST(LevelSelect, AFreshStartOpensOnlyTheFirstLevel) {
    TestWorld world;
    LevelList list(world);
    EXPECT_TRUE(list.Open(0));
    for (int n = 1; n < 10; ++n) EXPECT_FALSE(list.Open(n)) << "level button " << n;

    list.Press(0);
    // The fallback of -1 keeps a missing key apart from a stored 0, the number of the first level.
    // The string key below counts from 1 instead.
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelStory", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Selected_Level"), "Level 1");
    EXPECT_EQ(LoadingManager::sceneToLoad(), "StoryMode");
    EXPECT_EQ(list.ads->interstitials, 1);
}

// A locked button asks first, and opens nothing until the level is open.
TEST(LevelSelect, ALockedButtonOffersAnAdAndNoThanksKeepsItLocked) {
    TestWorld world;
    LevelList list(world);
    list.Press(4);
    ASSERT_TRUE(list.popups.popup->PopupActivation());
    EXPECT_EQ(list.popups.popup->popupTitle_TMP->text(), "Alert!");
    EXPECT_EQ(list.popups.popup->bodyText_TMP->text(), "Are you sure you want to watch Ad?");
    list.popups.popup->btn3->Press();  // "No Thanks"
    EXPECT_EQ(list.ads->rewardedShown, 0);
    EXPECT_FALSE(list.Open(4));
    EXPECT_FALSE(PlayerPrefs::HasKey("SelectedLevelStory"));
}

class Completing : public ::testing::TestWithParam<int> {};

// Completing level N (its button N) opens button N + 1 the next time the list is built.
TEST_P(Completing, LevelNOpensTheNextButton) {
    const int n = GetParam();
    TestWorld world;
    // OnMissioComplete is called through GameManager::Instance, so a scene with a GameManager has
    // to be built before it.
    world.Build("Story", [](Scene&) { SceneObject::Create("GameManager").AddComponent<GameManager>(); });
    PlayerPrefs::SetInt("SelectedLevelStory", n);
    GameManager::Instance->OnMissioComplete();

    LevelList list(world);
    EXPECT_TRUE(list.Open(n + 1));
    // For n = 8 the button opened is number 9, the last one, and there is no button 10 to look up.
    if (n + 2 < 10) {
        EXPECT_FALSE(list.Open(n + 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Completing, ::testing::Values(0, 4, 8));

TEST(LevelSelect, ALevelOpenedByAnAdStaysOpenAfterARestart) {
    // Declared before both worlds, so the folder outlives them and the preference file is there
    // for the second.
    test::TempDir dir;
    EngineSettings settings = TestWorld::DefaultSettings();
    settings.prefsPath = (dir.path() / "prefs.db").string();
    {
        // The inner block ends the first world before the second starts on the same file, so the
        // level can stay open only through what was saved.
        TestWorld world(1.0f / 60.0f, settings);
        LevelList list(world);
        list.Press(3);
        list.popups.popup->btn2->Press();  // "watch video"
        EXPECT_FALSE(list.Open(3)) << "not before the advertisement has paid";
        list.ads->FinishRewarded();
        EXPECT_TRUE(list.Open(3));
        list.Press(3);
        EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelStory", -1), 3);
        EXPECT_FALSE(list.popups.popup->PopupActivation()) << "an open level asks nothing";
    }
    TestWorld restarted(1.0f / 60.0f, settings);
    LevelList list(restarted);
    EXPECT_TRUE(list.Open(3));
    // Level button 3 was opened out of turn, and the one before it must not open along with it.
    EXPECT_FALSE(list.Open(2));
}

TEST(LevelSelect, AnAdClosedBeforeItPaysLeavesTheLevelLocked) {
    TestWorld world;
    LevelList list(world);
    list.Press(2);
    list.popups.popup->btn2->Press();
    list.ads->CloseRewardedEarly();
    EXPECT_FALSE(list.Open(2));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelCompletedStory2"), 0);
}

TEST(LevelSelect, BackReturnsToTheModeSelect) {
    TestWorld world;
    LevelList list(world);
    SceneObject* back = FindObjectByName("BackButton");
    ASSERT_NE(back, nullptr);
    back->GetComponent<Button>()->Press();
    EXPECT_FALSE(list.panel->activeSelf());
    EXPECT_TRUE(list.mode->activeSelf());
}

}  // namespace
}  // namespace rp
