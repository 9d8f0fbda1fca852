/*
 * Marks the car on the minimap at every enable.
 */
#include "missions/LevelVehicle.h"

#include "core/EventManager.h"
#include "missions/Activatable.h"
#include "packages/minimap/MinimapItem.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void LevelVehicle::Awake() { minimapItem = GetComponent<MinimapItem>(); }

void LevelVehicle::OnEnable() {
    EventManager::InvokeOnModifyMinimapHighlightItemEvent(minimapItem.get(), HighlightModificationType::Add);
}

void LevelVehicle::ReadyForMission() {
    // StartMission calls this before it switches the car on, so the flag and trigger are set by
    // the time OnEnable runs.
    for (Activatable* a : gameObject().GetComponents<Activatable>()) {
        a->MissionObject = missionVehicle;
        a->Activation(false);
    }
}

}  // namespace rp
