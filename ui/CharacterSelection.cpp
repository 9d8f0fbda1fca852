/*
 * Runs the character screen: shows the chosen character, sells locked ones for cash or watched
 * advertisements, and stores the player's choice. A selection event leads to Select, which opens
 * either the buy panel or the Select button. Both purchase routes pass through a popup and end in
 * Unlock. Locks and cash live in the preferences, advertisement counts in a map that lasts for the
 * run, and Load brings locks and counts into the character list. Callbacks that may come late
 * carry a character id and a Ref to the screen, and look both up again when they run.
 */
#include "ui/CharacterSelection.h"

#include <unordered_map>

#include <fmt/format.h>

#include "core/GameStatics.h"
#include "core/PreferenceKeys.h"
#include "core/UIEventManager.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AdsService.h"
#include "ui/CharacterBuyMenu.h"
#include "ui/CharacterSelectionFrame.h"
#include "ui/ConnectivityPrompt.h"
#include "ui/GenericPopup.h"

namespace rp {

namespace {

constexpr const char* kShowInventoryCharacter = "ShowInventoryCharacter";

/// Advertisements watched toward each character's unlock in this run of the game, by id. The
/// count outlives the menu scene, so a player who goes to play and comes back keeps it, and ends
/// with the run.
std::unordered_map<int, int>& AdsWatchedThisRun() {
    // The reset is registered once, on the first call, because it initialises a function-local
    // static.
    static std::unordered_map<int, int> watched;
    static const bool registered = RegisterGameStaticReset([] { watched.clear(); });
    (void)registered;
    return watched;
}

// With 5 needed and 2 watched, 3 are left.
int AdsLeft(const CharacterData& c) { return c.adsToUnlock - c.adsWatched; }

std::string WatchAdsLabel(const CharacterData& c) { return fmt::format("Watch {0} ADs", AdsLeft(c)); }

void Show(SceneObject* object, bool value) {
    if (object) object->SetActive(value);
}

}  // namespace

void CharacterSelection::Awake() {
    Load();
    playerInventory.Enable();
}

void CharacterSelection::OnDestroy() { playerInventory.Disable(); }

// A character is unlocked when a nonzero value is stored under its name, so renaming one locks it
// again for existing players. The first character is forced open and stored as such, which leaves
// the player at least one to use.
void CharacterSelection::Load() {
    const auto& watched = AdsWatchedThisRun();
    for (CharacterData& c : charactersData) {
        c.locked = PlayerPrefs::GetInt(c.CharacterName, 0) == 0;
        if (auto it = watched.find(c.CharacterID); it != watched.end()) c.adsWatched = it->second;
    }
    if (charactersData.empty()) return;
    CharacterData& first = charactersData.front();
    first.locked = false;
    PlayerPrefs::SetInt(first.CharacterName, 1);
}

// The pointer leads into the list itself and tempData keeps it, so the list must not grow or be
// reordered while the screen is in use. An unknown id gives null.
CharacterData* CharacterSelection::CharacterById(int id) {
    for (CharacterData& c : charactersData) {
        if (c.CharacterID == id) return &c;
    }
    return nullptr;
}

void CharacterSelection::OnEnable() {
    if (SceneObject* panel = bottomPanel.get()) {
        Transform& t = panel->transform();
        Vector3 p = t.localPosition();
        // The panel is put at its starting height first, so the slide looks the same on every
        // opening.
        p.y = kBottomPanelFromY;
        t.SetLocalPosition(p);
        Tweens::LocalMoveY(t, kBottomPanelToY, kBottomPanelSeconds);
    }
    for (const Ref<CharacterSelectionFrame>& frame : frameButtons) {
        if (!frame) continue;
        Transform& card = frame->transform();
        // A scale tween left from an earlier opening would go on changing the card after it is set
        // to zero.
        Tweens::Kill(card);
        card.SetLocalScale({0.0f, 0.0f, 0.0f});
        Tweens::Scale(card, 1.0f, kCardsSeconds);
    }
    // Once the cards are in, they and the preview catch up with the inventory's character.
    Invoke(kShowInventoryCharacter, kCardsSeconds, [this] {
        // This screen listens too, so the event comes back to OnCharacterSelected. An inventory id
        // missing from the list sends null, which is ignored there.
        UIEventManager::InvokeOnCharacterSelectedEvent(CharacterById(playerInventory.selectedCharacterID));
    });

    UIEventManager::AddOnCharacterSelectedEventListener({this, &CharacterSelection::OnCharacterSelected});
    // With nothing stored, id 0 is looked up.
    const int stored = PlayerPrefs::GetInt(PrefKey::CharacterID, 0);
    if (CharacterData* c = CharacterById(stored)) {
        OnCharacterSelected(c);
    } else if (!charactersData.empty()) {
        // A stored character no longer in the list plays as the first one, so the screen shows
        // that one, but the stored choice stays until the player makes another.
        Select(charactersData.front(), false);
    }
}

// Undoes OnEnable. The pending call is cancelled so that a closed screen raises no selection, and
// the listener handle is emptied along with the button so that ShowBuyMenu adds the action again
// next time.
void CharacterSelection::OnDisable() {
    UIEventManager::RemoveOnCharacterSelectedEventListener({this, &CharacterSelection::OnCharacterSelected});
    CancelInvoke(kShowInventoryCharacter);
    if (CharacterBuyMenu* menu = buyMenu.get()) menu->ClearButtonsListeners();
    if (Button* select = selectButton.get()) select->onClick.RemoveAllListeners();
    selectListener_ = {};
}

void CharacterSelection::OnCharacterSelected(CharacterData* data) {
    // Records of other lists (an inventory's copy) stand for the same character by id; the
    // lock is only known in this list.
    if (CharacterData* c = data ? CharacterById(data->CharacterID) : nullptr) Select(*c, true);
}

// A locked character is shown but not stored, so leaving the screen keeps the last usable choice.
// tempData is set before the panels change because the button and popup callbacks act on it.
void CharacterSelection::Select(CharacterData& c, bool store) {
    tempData = &c;
    if (c.locked) {
        SetUpBuyMenu(c);
        ShowBuyMenu(true);
    } else {
        ShowBuyMenu(false);
        if (store) PlayerPrefs::SetInt(PrefKey::CharacterID, c.CharacterID);
    }
    selectedCharacterData = &c;
    CharacterStatsUI.AnimateTo(c.characterStats);
    if (CharacterBuyMenu* menu = buyMenu.get()) menu->UpdateWatchAdButtonText(WatchAdsLabel(c));
    Trace::Event("character_selected", {{"id", c.CharacterID}, {"name", c.CharacterName}, {"locked", c.locked}});
}

// The buy panel and the Select button take turns. The handle keeps the button's action from being
// added twice when one unlocked character follows another, which would run OnSelectButton twice
// per click.
void CharacterSelection::ShowBuyMenu(bool value) {
    Show(buyMenuPanel.get(), value);
    Button* select = selectButton.get();
    if (!select) return;
    if (!value && !selectListener_) selectListener_ = select->onClick.AddListener([this] { OnSelectButton(); });
    select->gameObject().SetActive(!value);
}

void CharacterSelection::SetUpBuyMenu(const CharacterData& data) {
    CharacterBuyMenu* menu = buyMenu.get();
    if (!menu) return;
    if (Text* price = menu->priceText.get()) price->SetText(std::to_string(data.price()));
    // Old actions go before new ones are added; otherwise one click would also buy the character
    // set up earlier.
    menu->ClearButtonsListeners();
    const int id = data.CharacterID;
    if (Button* b = menu->BuyButton.get()) b->onClick.AddListener([this, id] { Buy(id); });
    if (Button* b = menu->WatchAdToUnlockButton.get()) b->onClick.AddListener([this, id] { UnlockByAds(id); });
}

// Only asks; the cash is taken in CompletePurchase. The price itself is enough: at a price of 500,
// 499 cash leads to the advertisement offer and 500 to the purchase question.
void CharacterSelection::Buy(int id) {
    CharacterData* c = CharacterById(id);
    GenericPopup* popup = GenericPopup::Instance.get();
    if (!c || !c->locked || !popup) return;
    // The popup can outlast this screen, so its callbacks hold a Ref and do nothing once the
    // screen is gone.
    Ref<CharacterSelection> self(this);
    if (PlayerPrefs::GetInt(PrefKey::Cash, 0) < c->price()) {
        popup->ShowTwoButtonPopup(
            "Alert!", "You don't have enough Cash", "Watch Ad", "No Thanks",
            [self, id] {
                if (CharacterSelection* s = self.get()) s->WatchAd(id);
            },
            nullptr);
        return;
    }
    popup->ShowTwoButtonPopup(
        "Hello!",
        fmt::format("Do you want to buy\n <color=red> {0}</color> \nfor <color=green>{1}</color> cash",
                    c->CharacterName, c->price()),
        "Buy", "No Thanks",
        [self, id] {
            if (CharacterSelection* s = self.get()) s->CompletePurchase(id);
        },
        nullptr);
}

// Starts from the stored state again. A second confirmation finds the character unlocked and
// returns, so nobody pays twice. With 700 cash and a price of 500, 200 is stored and announced.
void CharacterSelection::CompletePurchase(int id) {
    CharacterData* c = CharacterById(id);
    if (!c || !c->locked) return;
    const int cash = PlayerPrefs::GetInt(PrefKey::Cash, 0);
    // Asked before the box opened; the store has the last word on what the player can pay.
    if (cash < c->price()) return;
    PlayerPrefs::SetInt(PrefKey::Cash, cash - c->price());
    Trace::Event(
        "character_bought",
        {{"id", c->CharacterID}, {"name", c->CharacterName}, {"price", c->price()}, {"cash", cash - c->price()}});
    UIEventManager::InvokeOnUpdateCashEvent(cash - c->price());
    Unlock(*c, "cash");
}

void CharacterSelection::UnlockByAds(int id) {
    CharacterData* c = CharacterById(id);
    if (!c || !c->locked) return;
    // Checked before the popup, so a player without a connection gets the connectivity prompt
    // instead of an offer.
    if (!CheckAndPromptInternetConnectivity()) return;
    GenericPopup* popup = GenericPopup::Instance.get();
    if (!popup) return;
    Ref<CharacterSelection> self(this);
    popup->ShowTwoButtonPopup(
        "Hello!", fmt::format("Watch {0} Ads to unlock {1}", AdsLeft(*c), c->CharacterName), "Watch Ad", "No Thanks",
        [self, id] {
            if (CharacterSelection* s = self.get()) s->WatchAd(id);
        },
        nullptr);
}

// Without an ads manager nothing happens and the count stays as it was.
void CharacterSelection::WatchAd(int id) {
    AdsService* ads = AdsService::Instance.get();
    if (!ads) return;
    Ref<CharacterSelection> self(this);
    // The reward counts for the character the player asked to unlock, which need not be the
    // one shown when the advertisement ends.
    ads->ShowRewarded([self, id] {
        if (CharacterSelection* s = self.get()) s->OnAdRewarded(id);
    });
}

// One reward adds one to the count. With 3 needed, the first two only update the label and the
// third unlocks. A reward that arrives after the character was bought is dropped.
void CharacterSelection::OnAdRewarded(int id) {
    CharacterData* c = CharacterById(id);
    if (!c || !c->locked) return;
    ++c->adsWatched;
    // Load reads this copy when the menu scene is built again; the count in the record alone would
    // be lost with the scene.
    AdsWatchedThisRun()[c->CharacterID] = c->adsWatched;
    Trace::Event(
        "character_ad_watched",
        {{"id", c->CharacterID}, {"name", c->CharacterName}, {"watched", c->adsWatched}, {"needed", c->adsToUnlock}});
    if (c->adsWatched >= c->adsToUnlock) {
        Unlock(*c, "ads");
    } else if (c == tempData) {
        if (CharacterBuyMenu* menu = buyMenu.get()) menu->UpdateWatchAdButtonText(WatchAdsLabel(*c));
    }
}

// Both routes end here; the text in the last parameter only goes into the trace. The unlock is
// stored before the popup appears, so it does not depend on the player pressing Claim.
void CharacterSelection::Unlock(CharacterData& data, const char* by) {
    PlayerPrefs::SetInt(data.CharacterName, 1);
    data.locked = false;
    Debug::Log("Unlocked");
    Trace::Event("character_unlocked", {{"id", data.CharacterID}, {"name", data.CharacterName}, {"by", by}});
    // Another character's buy panel stays up for that one.
    const bool shown = &data == tempData;
    if (shown) ShowBuyMenu(false);
    if (GenericPopup* popup = GenericPopup::Instance.get()) {
        Ref<CharacterSelection> self(this);
        const int id = data.CharacterID;
        popup->ShowOneButtonPopup("Congratulations!", "You have unlocked a new character " + data.CharacterName,
                                  "Claim", [self, id] {
                                      CharacterSelection* s = self.get();
                                      // The player may have moved to another locked character by
                                      // the time of the claim, so the id is compared again before
                                      // the panel is closed.
                                      if (s && s->tempData && s->tempData->CharacterID == id) s->ShowBuyMenu(false);
                                  });
    }
}

void CharacterSelection::OnSelectButton() {
    // The character on show is the one the player picks with Select, even one unlocked a
    // moment ago that was never tapped again.
    if (tempData && !tempData->locked) PlayerPrefs::SetInt(PrefKey::CharacterID, tempData->CharacterID);
    // The mode menu opens whether or not a choice was stored.
    Show(modeSelectionMenu.get(), true);
}

// The main menu is up before this screen starts shrinking. The object is switched off only when
// the tween ends, and that runs the OnDisable clean-up.
void CharacterSelection::OnBackButton() {
    Show(mainMenu.get(), true);
    Ref<SceneObject> screen(&gameObject());
    Tweens::Scale(transform(), 0.0f, kCloseSeconds).OnComplete([screen] {
        if (SceneObject* s = screen.get()) s->SetActive(false);
    });
}

bool CharacterSelection::CheckAndPromptInternetConnectivity() { return ConnectivityPrompt::CheckAndPrompt(*this); }

}  // namespace rp
