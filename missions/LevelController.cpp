/*
 * Starts the story level chosen in the menu. Awake registers the controller and reads the stored
 * choice; Start then checks it against the scene's list and either activates that root or goes
 * back to the level list. HasLevel and ReturnToLevelList are static, so other code can use them
 * without holding a controller.
 */
#include "missions/LevelController.h"

#include "core/LoadingManager.h"
#include "core/PreferenceKeys.h"
#include "packages/analytics/Analytics.h"
#include "platform/app/Debug.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "ui/MenuEntry.h"

namespace rp {

StaticRef<LevelController> LevelController::Instance;

void LevelController::Awake() {
    Instance = this;
    currentLevel = PlayerPrefs::GetInt(PrefKey::SelectedLevelStory, 0);
}

void LevelController::OnDestroy() {
    // Cleared only while it still points here, so a controller that registered later is not
    // dropped.
    if (Instance.get() == this) Instance.reset();
}

bool LevelController::HasLevel(std::int32_t index) {
    LevelController* story = Instance.get();
    if (!story) return true;
    // An index in range is not enough, as the slot must also hold a root: with ten slots, 0 to 9
    // pass if filled.
    return index >= 0 && index < static_cast<std::int32_t>(story->levels.size()) &&
           story->levels[static_cast<std::size_t>(index)];
}

void LevelController::ReturnToLevelList() {
    // The menu panel and target scene are set before the loading scene is requested.
    MenuEntry::requested() = MenuEntryPanel::LevelSelect;
    LoadingManager::sceneToLoad() = "MainMenu";
    SceneManager::LoadScene("Loading");
}

void LevelController::Start() {
    if (!HasLevel(currentLevel)) {
        // A store written by an older game, or edited: nothing to play, so the player chooses again.
        Debug::LogWarning("Story level {} is not in the story scene ({} levels): back to the level list", currentLevel,
                          levels.size());
        ReturnToLevelList();
        return;
    }
    levels[static_cast<std::size_t>(currentLevel)]->SetActive(true);
    Analytics::Progression("progression_complete", PlayerPrefs::GetString(PrefKey::Selected_mode_Name),
                           PlayerPrefs::GetString(PrefKey::Selected_Level));
}

}  // namespace rp
