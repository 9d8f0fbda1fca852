/*
 * Gives a level button one of two click actions, depending on a stored flag. Awake reads the flag
 * and Start attaches the matching handler, so the flag must be settled first. An open button
 * stores its number and loads the story scene; a locked one leads through a popup to a rewarded
 * advertisement, whose callback sets the flag and swaps the handler in place.
 */
#include "missions/LevelBtnController.h"

#include "core/LoadingManager.h"
#include "core/PreferenceKeys.h"
#include "platform/app/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/AdsService.h"
#include "ui/GenericPopup.h"
#include "ui/Interstitial.h"

namespace rp {

// The first level is open from the start, whether or not the main menu has marked it yet.
void LevelBtnController::Awake() {
    isUnlocked = levelNo == 0 || PlayerPrefs::GetInt(PrefKey::LevelCompletedStory(levelNo), 0) == 1;
}

void LevelBtnController::Start() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    if (isUnlocked) {
        GiveOpenHandler(*button);
        if (SceneObject* lock = image_off.get()) lock->SetActive(false);
        return;
    }
    button->onClick.AddListener([this] { OfferUnlock(); });
}

void LevelBtnController::GiveOpenHandler(Button& button) {
    button.onClick.AddListener([this] { OpenLevel(); });
}

void LevelBtnController::OpenLevel() {
    Interstitial::Request("level_select");
    // LevelController reads this number when the story scene wakes and uses it as a list index, so
    // it is stored before the load: 4 opens levels[4].
    PlayerPrefs::SetInt(PrefKey::SelectedLevelStory, levelNo);
    Trace::Event("level_chosen", {{"level", levelNo}});
    LoadingManager::sceneToLoad() = "StoryMode";
    SceneManager::LoadScene("Loading");
}

void LevelBtnController::OfferUnlock() {
    GenericPopup* popup = GenericPopup::Instance.get();
    if (!popup) return;
    // The popup answers later, when this button may be gone, so the callback holds a Ref and
    // checks it instead of using this.
    Ref<LevelBtnController> self = this;
    popup->ShowTwoButtonPopup(
        "Alert!", "Are you sure you want to watch Ad?", "watch video", "No Thanks",
        [self] {
            if (LevelBtnController* level = self.get()) level->rewared_btn();
        },
        nullptr);
}

void LevelBtnController::rewared_btn() {
    AdsService* ads = AdsService::Instance.get();
    if (!ads) return;
    Ref<LevelBtnController> self = this;
    ads->ShowRewarded([self] {
        LevelBtnController* level = self.get();
        if (!level) return;
        if (SceneObject* lock = level->image_off.get()) lock->SetActive(false);
        // This is the key Awake reads, so the level is also open the next time the list is built.
        PlayerPrefs::SetInt(PrefKey::LevelCompletedStory(level->levelNo), 1);
        level->isUnlocked = true;
        Trace::Event("level_unlocked", {{"level", level->levelNo}});
        if (Button* button = level->GetComponent<Button>()) {
            // The unlock offer has to go first, or one click would both show the popup and open
            // the level.
            button->onClick.RemoveAllListeners();
            level->GiveOpenHandler(*button);
        }
    });
}

}  // namespace rp
