/*
 * Keeps one current offer and ties the pick button to it. An announcement stores or clears the
 * item and shows or hides the button, and a press hands the item to its own Pick. The aim and fire
 * handlers only raise events.
 */
#include "player/PickingSystem.h"

#include "core/EventManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "player/PickableItem.h"

namespace rp {

// Ground pickups work through this: the spots announce their item on the bus and the button
// offers whatever was announced last.
void PickingSystem::OnEnable() { EventManager::AddOnItemDetectedEventListener({this, &PickingSystem::ItemDetected}); }

void PickingSystem::OnDisable() {
    EventManager::RemoveOnItemDetectedEventListener({this, &PickingSystem::ItemDetected});
}

void PickingSystem::ItemDetected(PickableItem* offered, bool value) {
    Button* button = pickItemButton.get();
    // Cleared on every announcement, so repeated offers leave a single handler and one press picks
    // once.
    if (button) button->onClick.RemoveAllListeners();
    if (value) {
        if (button) {
            button->onClick.AddListener([self = Ref<PickingSystem>(this)] {
                if (self) self->OnPickItemButton();
            });
        }
        item = offered;
    } else {
        item.reset();
    }
    if (button) button->gameObject().SetActive(value);
}

void PickingSystem::OnPickItemButton() {
    // The pointer is taken before the offer is cleared, and Pick runs last, so an offer announced
    // during it is not wiped.
    PickableItem* offered = item.get();
    item.reset();
    if (Button* button = pickItemButton.get()) button->gameObject().SetActive(false);
    if (offered) offered->Pick();
}

void PickingSystem::OnAimButton() {
    isAiming = !isAiming;
    EventManager::InvokeOnAimEvent(isAiming);
}

void PickingSystem::OnFireButton() {
    EventManager::InvokeOnAimEvent(true);
    EventManager::InvokeOnFireEvent(true);
}

}  // namespace rp
