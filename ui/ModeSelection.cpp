/*
 * Stores the chosen mode and leads on to a scene or to the level list. OnModeSelected writes the
 * mode preference, and StartLevel reads it back to pick the scene, so the mode must be stored
 * before StartLevel runs. Going back shows the main menu at once while this panel shrinks, and the
 * panel is switched off only when the shrink ends.
 */
#include "ui/ModeSelection.h"

#include "core/LoadingManager.h"
#include "core/PreferenceKeys.h"
#include "core/UISFX.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "ui/ConnectivityPrompt.h"
#include "ui/HudTrace.h"
#include "ui/Interstitial.h"
#include "ui/MainMenu.h"

namespace rp {

namespace {
constexpr float kGrowSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.5f;
}  // namespace

void ModeSelection::OnEnable() {
    HudTrace::Menu("ModeSelection", "opened");
    // Back leaves the panel shrunk to nothing; opened again it must be seen.
    Transform& self = transform();
    // A shrink still running on the panel would work against the full scale set on the next line,
    // so it is stopped first.
    Tweens::Kill(self);
    self.SetLocalScale({1, 1, 1});
    for (const Ref<Button>& ref : modeButtons) {
        Button* button = ref.get();
        if (!button) continue;
        // Each button starts from zero on every opening, since the last opening left it grown.
        button->transform().SetLocalScale({0, 0, 0});
        Tweens::Scale(button->transform(), 1.0f, kGrowSeconds);
    }
}

void ModeSelection::OnModeSelected(int modeIndex) {
    HudTrace::Menu("ModeSelection", modeIndex == kFreeMode ? "free_mode" : "story_mode");
    PlayerPrefs::SetInt(PrefKey::GameMode, modeIndex);
    // Free mode skips the level list. For any other index the list is opened if there is one, and
    // nothing is loaded here.
    if (PlayerPrefs::GetInt(PrefKey::GameMode) == kFreeMode) {
        StartLevel();
    } else if (SceneObject* levels = levelsObj.get()) {
        levels->SetActive(true);
    }
    if (UISFX* sfx = UISFX::Instance.get()) sfx->PlayBtnSFX();
}

void ModeSelection::StartLevel() {
    // Any stored value other than kFreeMode loads StoryMode, not just kStoryMode.
    LoadingManager::sceneToLoad() = PlayerPrefs::GetInt(PrefKey::GameMode) == kFreeMode ? "FreeMode" : "StoryMode";
    SceneManager::LoadScene("Loading");
}

void ModeSelection::OnBackButton() {
    HudTrace::Menu("ModeSelection", "back");
    if (SceneObject* menu = mainMenu.get()) {
        // The character screen opened this panel and stays up behind it; going back past both
        // must not leave it over the main menu.
        if (MainMenu* main = menu->GetComponent<MainMenu>()) {
            if (SceneObject* characters = main->characterMenu.get()) characters->SetActive(false);
        }
        menu->SetActive(true);
    }
    // The shrink takes half a second, in which the panel may be destroyed, so the callback holds a
    // Ref and checks it.
    Ref<SceneObject> self(&gameObject());
    Tweens::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([self] {
        if (SceneObject* panel = self.get()) panel->SetActive(false);
    });
}

void ModeSelection::free_mode_ad() { Interstitial::Request("free_mode"); }

bool ModeSelection::CheckAndPromptInternetConnectivity() { return ConnectivityPrompt::CheckAndPrompt(*this); }

}  // namespace rp
