/*
 * Plays through the character screen: browsing cards, buying with cash, unlocking by
 * advertisements and choosing a character. The fixture builds the menu scene in a test world, and
 * the tests tap cards and press popup buttons, then read the screen, the popup and the stored
 * preferences. Start stands for a new launch and Build for loading the scene again within one,
 * which separates what is stored from what lasts only for the run. Unlocks are stored under the
 * character's name, and the chosen character under PrefKey::CharacterID. Open has to come before a
 * tap, since the screen is built closed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/prefabs/CharacterScreen.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/Widgets.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Reachability.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/StandInAds.h"
#include "ui/CharacterBuyMenu.h"
#include "ui/CharacterSelection.h"
#include "ui/CharacterSelectionFrame.h"
#include "ui/ConnectivityPrompt.h"
#include "ui/GenericPopup.h"

namespace rp {
namespace {

using test::StandInAds;

// The name is also the preference key of the unlock, so it has to be unique among the characters.
CharacterData Character(int id, const char* name, int price, int ads, int stamina, int gun, int fight) {
    CharacterData c;
    c.CharacterID = id;
    c.CharacterName = name;
    c.priceInGameCash = price;
    c.adsToUnlock = ads;
    c.characterStats.SetStats(stamina, gun, fight);
    return c;
}

/// The character screen as the main menu builds it, over three characters: the free one, one
/// for 100 cash or 3 advertisements, one for 500 cash or 1. The screen starts closed.
class CharacterScreenTest : public ::testing::Test {
protected:
    // The characters' ids equal their positions in the list, and Tap relies on that when it uses
    // an id as an index.
    CharacterScreenTest() {
        content.characters = {Character(0, "Ana", 0, 0, 40, 30, 20), Character(1, "Bo", 100, 3, 80, 10, 60),
                              Character(2, "Cy", 500, 1, 25, 90, 35)};
        Start();
    }

    /// A fresh launch of the game, with the stored preferences of `prefs` (key, value).
    void Start(const std::vector<std::pair<std::string, int>>& prefs = {}, float frameSeconds = 1.0f / 60.0f) {
        // Ending the old world leaves the screen, popup and advertisement pointers dangling until
        // Build sets them again. The content stays as it is, so launches share the same character
        // data.
        world.reset();
        world.emplace(frameSeconds);
        world->engine().AddService<TweenRunner>();
        reachability = &world->engine().AddService<Reachability>();
        // Written before the scene is built, as preferences left by an earlier launch would be.
        for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
        Build();
    }
    /// The main menu scene loaded (again) in the same launch.
    void Build() {
        world->Build("MainMenu", [this](Scene&) {
            SceneObject& canvas = Widgets::Canvas("Canvas");
            links.mainMenu = &SceneObject::Create("MainMenuPanel", &canvas.transform());
            links.modeMenu = &SceneObject::Create("ModeMenuPanel", &canvas.transform());
            // Hidden at first, so that a visible mode menu later proves the selection went
            // through.
            links.modeMenu->SetActive(false);
            // The links go in with both menu panels already set, because the screen shows them
            // when it is left or a character is chosen.
            screenObject = &BuildCharacterScreen(canvas.transform(), content, links);
            screen = screenObject->GetComponent<CharacterSelection>();
            popup = BuildPopupScreens().popup;
            // Advertisements end only when a test calls FinishRewarded, which leaves room to act
            // while one is still running.
            ads = &SceneObject::Create("AdsManager").AddComponent<StandInAds>();
        });
    }

    // The step gives the newly active screen a frame before a test looks at it.
    void Open() {
        screenObject->SetActive(true);
        world->Step();
    }
    void Tap(int id) {
        // Cards answer to the pointer going down, unlike the other buttons here, which are pressed
        // through Press.
        screen->frameButtons[static_cast<std::size_t>(id)]->OnPointerDown({});
        world->Step();
    }
    // Looked up at the time of the call, so it follows the screen that the last Build made.
    CharacterBuyMenu& buyMenu() const { return *screen->buyMenu; }
    bool BuyPanelShown() const { return screen->buyMenuPanel->activeSelf(); }
    bool SelectShown() const { return screen->selectButton->gameObject().activeSelf(); }
    // An empty title stands for no popup showing. PopupBody makes no such check, so a test asks
    // for the title first.
    std::string PopupTitle() const { return popup->PopupActivation() ? popup->popupTitle_TMP->text() : ""; }
    std::string PopupBody() const { return popup->bodyText_TMP->text(); }
    /// The first (or only) button of the popup that is up.
    void PressFirst() { (popup->btn1->gameObject().activeSelf() ? popup->btn1 : popup->btn2)->Press(); }
    void PressSecond() { popup->btn3->Press(); }
    // A missing key reads as 0, the same as a stored 0. A CharacterID of 0 therefore means the
    // first character or none stored yet.
    int Stored(std::string_view key) const { return PlayerPrefs::GetInt(key, 0); }

    // Declared before the world, so it is destroyed after it.
    GameContent content;
    // Optional, so that Start can replace the whole world in the middle of a test.
    std::optional<test::TestWorld> world;
    Reachability* reachability = nullptr;
    MenuLinks links;
    SceneObject* screenObject = nullptr;
    CharacterSelection* screen = nullptr;
    GenericPopup* popup = nullptr;
    StandInAds* ads = nullptr;
};

TEST_F(CharacterScreenTest, TheFirstCharacterIsFreeAndStoredUnlocksAreRead) {
    // Replaces the launch made by the constructor. Only Cy is stored, and opening the screen has
    // to add Ana by itself.
    Start({{"Cy", 1}});
    Open();
    EXPECT_FALSE(screen->charactersData[0].locked) << "empty preferences still give the first one";
    EXPECT_EQ(Stored("Ana"), 1);
    EXPECT_TRUE(screen->charactersData[1].locked);
    EXPECT_FALSE(screen->charactersData[2].locked);
    EXPECT_EQ(screen->selectedCharacterData->CharacterID, 0);
    EXPECT_TRUE(SelectShown());
    EXPECT_FALSE(BuyPanelShown());
}

TEST_F(CharacterScreenTest, BuyingWithExactlyThePriceLeavesNoCashAndWaitsForTheSelection) {
    // Cash equal to the price is the edge case: the purchase must go through and leave 100 - 100 =
    // 0.
    PlayerPrefs::SetInt(PrefKey::Cash, 100);
    Open();
    Tap(1);
    ASSERT_TRUE(BuyPanelShown());
    EXPECT_FALSE(SelectShown());
    EXPECT_EQ(buyMenu().priceText->text(), "100");
    EXPECT_EQ(buyMenu().watchAdButtonText->text(), "Watch 3 ADs");
    EXPECT_EQ(Stored(PrefKey::CharacterID), 0) << "a locked character is shown, not chosen";

    // The button only asks. Cash and lock change once the question's first button is pressed.
    buyMenu().BuyButton->Press();
    ASSERT_EQ(PopupTitle(), "Hello!");
    EXPECT_EQ(PopupBody(), "Do you want to buy\n <color=red> Bo</color> \nfor <color=green>100</color> cash");
    PressFirst();
    EXPECT_EQ(Stored(PrefKey::Cash), 0);
    EXPECT_EQ(Stored("Bo"), 1);
    EXPECT_FALSE(screen->charactersData[1].locked);
    // Unlocking does not choose: the stored character changes only when Select is pressed.
    EXPECT_EQ(Stored(PrefKey::CharacterID), 0);
    ASSERT_EQ(PopupTitle(), "Congratulations!");
    EXPECT_EQ(PopupBody(), "You have unlocked a new character Bo");
    // The panel gives way to the Select button once the congratulation is answered.
    PressFirst();
    EXPECT_FALSE(BuyPanelShown());
    EXPECT_TRUE(SelectShown());

    // Select takes the character on show, bought a moment ago.
    screen->selectButton->Press();
    EXPECT_EQ(Stored(PrefKey::CharacterID), 1);
    EXPECT_TRUE(links.modeMenu->activeSelf());
}

TEST_F(CharacterScreenTest, ACharacterTheCashDoesNotCoverIsNotSoldButOffersAnAdvertisement) {
    // One short of the price of 100.
    PlayerPrefs::SetInt(PrefKey::Cash, 99);
    Open();
    Tap(1);
    buyMenu().BuyButton->Press();
    ASSERT_EQ(PopupTitle(), "Alert!");
    EXPECT_EQ(PopupBody(), "You don't have enough Cash");
    EXPECT_EQ(popup->btn2->transform().GetChild(0)->gameObject().GetComponent<Text>()->text(), "Watch Ad");
    // Declining must change nothing: not the cash, the lock or the stored unlock.
    PressSecond();
    EXPECT_EQ(Stored(PrefKey::Cash), 99);
    EXPECT_TRUE(screen->charactersData[1].locked);
    EXPECT_EQ(Stored("Bo"), 0);

    buyMenu().BuyButton->Press();
    // The offer leads straight to the advertisement, with no second question in between.
    PressFirst();
    ASSERT_EQ(ads->rewardedShown, 1);
    ads->FinishRewarded();
    EXPECT_EQ(screen->charactersData[1].adsWatched, 1);
    // One of three is watched, so two are left, and the cash is untouched.
    EXPECT_EQ(buyMenu().watchAdButtonText->text(), "Watch 2 ADs");
    EXPECT_EQ(Stored(PrefKey::Cash), 99);
}

TEST_F(CharacterScreenTest, AdvertisementsUnlockAtTheirCountWhichLastsTheRunOnly) {
    Open();
    Tap(1);
    auto watchOne = [this] {
        buyMenu().WatchAdToUnlockButton->Press();
        PressFirst();
        ads->FinishRewarded();
    };
    buyMenu().WatchAdToUnlockButton->Press();
    ASSERT_EQ(PopupTitle(), "Hello!");
    EXPECT_EQ(PopupBody(), "Watch 3 Ads to unlock Bo");
    PressSecond();
    EXPECT_EQ(ads->rewardedShown, 0) << "No Thanks watches nothing";
    watchOne();
    watchOne();
    EXPECT_EQ(buyMenu().watchAdButtonText->text(), "Watch 1 ADs");
    EXPECT_TRUE(screen->charactersData[1].locked);

    // Back in the main menu later in the same run: the two still count.
    Build();
    Open();
    Tap(1);
    // 3 - 2 = 1 left: the count outlives the scene, although it is not read back after a new
    // launch.
    EXPECT_EQ(buyMenu().watchAdButtonText->text(), "Watch 1 ADs");

    // A new launch starts the count again.
    Start();
    Open();
    Tap(1);
    EXPECT_EQ(buyMenu().watchAdButtonText->text(), "Watch 3 ADs");
    watchOne();
    watchOne();
    // Two of three must not be enough; the next one unlocks.
    EXPECT_TRUE(screen->charactersData[1].locked);
    watchOne();
    EXPECT_FALSE(screen->charactersData[1].locked);
    // The unlock is stored even though the count behind it is not.
    EXPECT_EQ(Stored("Bo"), 1);
    EXPECT_EQ(PopupTitle(), "Congratulations!");
    EXPECT_TRUE(SelectShown());
    EXPECT_EQ(Stored(PrefKey::CharacterID), 0);
    EXPECT_TRUE(world->LogContains("Unlocked"));
}

// The advertisement may end after the player has moved on to another card; it pays toward the
// character the player asked to unlock, and leaves the other one's panel as it was.
TEST_F(CharacterScreenTest, ARewardCountsForTheCharacterItWasWatchedFor) {
    Open();
    // Cy needs a single advertisement, so one reward decides the whole unlock.
    Tap(2);
    buyMenu().BuyButton->Press();  // no cash: the box offers an advertisement
    PressFirst();
    // The card on show changes while the advertisement is still running, so the reward has to
    // remember whom it was asked for.
    Tap(1);
    ads->FinishRewarded();
    EXPECT_FALSE(screen->charactersData[2].locked);
    EXPECT_EQ(Stored("Cy"), 1);
    // A reward paid to the card on show would make this 1 and leave Cy locked.
    EXPECT_EQ(screen->charactersData[1].adsWatched, 0);
    EXPECT_TRUE(screen->charactersData[1].locked);
    EXPECT_TRUE(BuyPanelShown()) << "Bo's panel stays up";
    EXPECT_EQ(buyMenu().watchAdButtonText->text(), "Watch 3 ADs");
    PressFirst();  // Claim
    EXPECT_TRUE(BuyPanelShown());
}

TEST_F(CharacterScreenTest, ReopeningShowsTheStoredCharacterThenTheInventorysAfterTheCardsGrow) {
    Start({{"Cy", 1}, {std::string(PrefKey::CharacterID), 2}});
    Open();
    EXPECT_EQ(screen->selectedCharacterData->CharacterID, 2);
    EXPECT_TRUE(SelectShown());
    Tap(1);  // locked: shown, not stored
    EXPECT_EQ(Stored(PrefKey::CharacterID), 2);

    screen->OnBackButton();
    // The screen stays active while it closes, so the wait runs a little past the closing time.
    world->Advance(CharacterSelection::kCloseSeconds + 0.1f);
    EXPECT_FALSE(screenObject->activeSelf());
    EXPECT_TRUE(links.mainMenu->activeSelf());

    Open();
    // Two sources name a character: the stored choice, 2, comes first, and the last tapped card,
    // 1, takes over when the cards have grown.
    EXPECT_EQ(screen->selectedCharacterData->CharacterID, 2);
    EXPECT_LT(screen->frameButtons[1]->transform().localScale().x, 0.2f) << "the cards grow in";
    world->Advance(CharacterSelection::kCardsSeconds + 0.05f);
    EXPECT_EQ(screen->selectedCharacterData->CharacterID, 1) << "the inventory heard the last tap";
    EXPECT_TRUE(BuyPanelShown());
    // The shown card needs this extra time to reach its larger scale, while the others rest at 1.
    world->Advance(CharacterSelectionFrame::kScaleSeconds);
    EXPECT_FLOAT_EQ(screen->frameButtons[1]->transform().localScale().x, CharacterSelectionFrame::kSelectedScale);
    EXPECT_FLOAT_EQ(screen->frameButtons[2]->transform().localScale().x, 1.0f);
}

TEST_F(CharacterScreenTest, StatBarsFillToTheStatsOfTheCharacterShownLast) {
    // A slow device: each frame fills more than one point of a bar.
    Start({}, 1.0f / 20.0f);
    Open();
    // Four frames of 1/20 second leave Ana's fill unfinished. If it kept running beside the new
    // one, stamina could end at her 40 and not at Cy's 25.
    world->Advance(0.2f);  // Ana's bars part filled
    Tap(2);
    world->Advance(3.0f);
    const std::pair<const Ref<StatSlider>*, int> bars[] = {{&screen->CharacterStatsUI.staminaStat, 25},
                                                           {&screen->CharacterStatsUI.gunSkillStat, 90},
                                                           {&screen->CharacterStatsUI.fightSkillStat, 35}};
    for (const auto& [bar, stat] : bars) {
        SCOPED_TRACE(stat);
        // Compared exactly: a frame worth several points must stop at the stat and not run past
        // it.
        EXPECT_EQ((*bar)->Slider->value(), static_cast<float>(stat));
        EXPECT_EQ((*bar)->Text->text(), std::to_string(stat));
    }
}

TEST_F(CharacterScreenTest, OfflineTheAdvertisementWaitsForAConnection) {
    // The service was added by Start and is read when the button is pressed, so it can be switched
    // in mid-test.
    reachability->reachable = false;
    Open();
    Tap(1);
    buyMenu().WatchAdToUnlockButton->Press();
    ASSERT_EQ(PopupTitle(), "Alert!");
    EXPECT_EQ(PopupBody(),
              "<color=red>Internet connection</color> is required to play the game. Turn On <color=green>WIFI or "
              "Mobile data</color> and press Connect to resume the game");
    PressFirst();  // Connect
    // The check comes only after the retry delay, and the second message differs from the first.
    world->Advance(ConnectivityPrompt::kRetrySeconds + 0.1f);
    ASSERT_EQ(PopupTitle(), "Alert!");
    EXPECT_EQ(PopupBody(), "Sorry Could not connect to internet. Check your internet connection and try again");
    EXPECT_TRUE(world->LogContains("Reprompting"));

    reachability->reachable = true;
    // Answers the repeated prompt, this time with a connection there.
    PressFirst();
    world->Advance(ConnectivityPrompt::kRetrySeconds + 0.1f);
    EXPECT_EQ(PopupTitle(), "") << "back online, nothing more to ask";
    // The request made offline is dropped and not resumed, so the button has to be pressed again
    // to get the question.
    EXPECT_EQ(ads->rewardedShown, 0) << "the player asks again";
    buyMenu().WatchAdToUnlockButton->Press();
    EXPECT_EQ(PopupBody(), "Watch 3 Ads to unlock Bo");
}

}  // namespace
}  // namespace rp
