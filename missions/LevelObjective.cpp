/*
 * Hides a marker when the player interacts with the objective's object. Start fills the callback
 * lists and OnEnable subscribes to the interaction event, whose handler runs the OnInteracted list
 * of the objective it finds.
 */
#include "missions/LevelObjective.h"

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void LevelObjective::Start() {
    OnInteracted.push_back([this] {
        if (SceneObject* marker = markerTemplate.get()) marker->SetActive(false);
    });
    OnLeftPlayerLeft.push_back([this] {
        if (SceneObject* marker = markerTemplate.get()) marker->SetActive(true);
    });
}

void LevelObjective::OnEnable() {
    EventManager::AddOnPlayerInteractedEventListener({this, &LevelObjective::OnPlayerInteracted});
}

void LevelObjective::OnDisable() {
    EventManager::RemoveOnPlayerInteractedEventListener({this, &LevelObjective::OnPlayerInteracted});
}

// The event covers any object, so the callbacks come from the objective on the object used, which
// need not be this one.
void LevelObjective::OnPlayerInteracted(SceneObject* interactedObject, InteractionType /*interactionType*/) {
    LevelObjective* objective = interactedObject ? interactedObject->GetComponent<LevelObjective>() : nullptr;
    if (!objective) return;
    // A callback may add to the list; walk the callbacks as they stood.
    const auto callbacks = objective->OnInteracted;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace rp
