/*
 * Runs a checkpoint from the player's arrival to its clearing. Entering either alerts the waiting
 * enemies or, with none waiting, raises the checkpoint-complete event directly. This component
 * listens to that same event, so both routes finish in OnCheckpointComplete, which shows the
 * closing popup and switches on the mission object.
 */
#include "missions/LevelArea.h"

#include "ai/CitizenAIController.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "missions/Activatable.h"
#include "missions/CarearLevel.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"

namespace rp {

void LevelArea::OnEnable() {
    EventManager::AddOnCheckpointCompleteEventListener({this, &LevelArea::OnCheckpointComplete});
}

void LevelArea::OnDisable() {
    EventManager::RemoveOnCheckpointCompleteEventListener({this, &LevelArea::OnCheckpointComplete});
}

// Only the colliders go off; the component stays enabled, because it must still hear the
// checkpoint-complete event after the player has entered.
void LevelArea::DisableTrigger() {
    for (Collider* c : gameObject().GetComponents<Collider>()) c->SetEnabled(false);
}

void LevelArea::OnTriggerEnter(Collider& other) {
    // The flag makes the first entry the only one that counts, even if the player has several
    // colliders.
    if (!other.gameObject().CompareTag("Player") || enteredInArea) return;
    // No citizen pool is the same as a pool that had no one to send: with nobody to fight, the
    // alert would leave the checkpoint waiting for a death that never comes.
    CitizenAIController* citizens = CitizenAIController::Instance.get();
    if (!citizens || citizens->checkpointEnemies.empty()) {
        EventManager::InvokeOnCheckpointCompleteEvent();
        enteredInArea = true;
        DisableTrigger();
        return;
    }
    enteredInArea = true;
    EventManager::InvokeOnInformAlertEnemiesEvent();
    if (GenericPopup* popup = GenericPopup::Instance.get())
        popup->ShowOneButtonPopup(kAlertTitle, areaDialogue, {}, {});
    DisableTrigger();
    if (SFXManager* sfx = SFXManager::Instance.get()) sfx->SetSituation(GameSituation::Intense);
}

void LevelArea::OnCheckpointComplete() {
    const CheckPointData* checkpoint = level ? level->currentCheckpoint() : nullptr;
    if (GenericPopup* popup = GenericPopup::Instance.get())
        popup->ShowOneButtonPopup(kAlertTitle, checkpoint ? checkpoint->checkpointEndDialogue : std::string(), {}, {});
    DisableTrigger();
    if (Activatable* object = missionObject.get()) {
        // The object is made active first, so Activation runs on an object that is already
        // switched on.
        object->gameObject().SetActive(true);
        object->Activation(true);
    }
}

}  // namespace rp
