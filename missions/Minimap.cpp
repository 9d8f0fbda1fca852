/*
 * Links the minimap renderer to the player and to highlight events. Awake hides the map, and Bind
 * shows it once a player exists, either at once in OnEnable or later through the spawn event.
 */
#include "missions/Minimap.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "missions/MiniMapCamera.h"
#include "packages/minimap/MinimapRenderer.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace rp {

// Hidden until the gameplay flow has chosen the mode and a player stands in the city.
void Minimap::Awake() {
    if (MinimapRenderer* r = minimapRenderer.get()) r->SetEnabled(false);
}

void Minimap::Start() {
    // Sets the camera and player again without enabling the renderer, which is left to Bind.
    if (SceneObject* player = GameController::GetPlayer()) UseCameraOf(*player);
}

void Minimap::OnEnable() {
    if (SceneObject* player = GameController::GetPlayer()) {
        Bind(*player);
    } else {
        // Needed only while there is no player yet; OnDisable removes it in both cases.
        EventManager::AddOnPlayerSpawnedEventListener({this, &Minimap::OnPlayerSpawned});
    }
    EventManager::AddOnModifyMinimapHighlightItemEventListener({this, &Minimap::OnModifyMinimapHighlightItem});
}

void Minimap::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &Minimap::OnPlayerSpawned});
    EventManager::RemoveOnModifyMinimapHighlightItemEventListener({this, &Minimap::OnModifyMinimapHighlightItem});
}

void Minimap::OnPlayerSpawned(SceneObject* player) {
    if (player) Bind(*player);
}

void Minimap::UseCameraOf(SceneObject& player) {
    MinimapRenderer* r = minimapRenderer.get();
    if (!r) return;
    // A player without such a camera leaves the renderer's current one in place, but still becomes
    // its player.
    if (MiniMapCamera* eye = player.GetComponentInChildren<MiniMapCamera>(true))
        r->minimapCamera = eye->GetComponent<Camera>();
    r->player = &player;
}

void Minimap::Bind(SceneObject& player) {
    MinimapRenderer* r = minimapRenderer.get();
    if (!r) return;
    UseCameraOf(player);
    // Read at each Bind, so a changed setting reaches the map here the next time a player is
    // bound.
    r->fixedNorth = PlayerPrefs::GetInt(PrefKey::MinimapNorthUp, 0) == 1;
    // Undoes the hiding in Awake; the object is switched on too, in case it was inactive.
    r->SetEnabled(true);
    r->gameObject().SetActive(true);
}

void Minimap::OnModifyMinimapHighlightItem(MinimapItem* item, HighlightModificationType modificationType) {
    MinimapRenderer* r = minimapRenderer.get();
    if (!r) return;
    switch (modificationType) {
        case HighlightModificationType::Remove:
            r->RemoveHighlightedItem(item);
            break;
        case HighlightModificationType::Add:
            r->AddHighlightedItem(item);
            break;
    }
}

}  // namespace rp
