/*
 * Collects an item once, by the touch of an object tagged Player or by a direct call to Pick.
 * Collect marks, traces and hides it; Pick then shows the popup and activates the end point of the
 * item's level.
 */
#include "player/PickableItem.h"

#include <string>

#include "missions/LevelsManager.h"
#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"

namespace rp {

void PickableItem::Activation(bool value) { gameObject().SetActive(value); }

// A story level's item: in hand, the level's end point is where it goes.
void PickableItem::Pick() {
    if (picked) return;
    Collect("item");
    if (GenericPopup* popup = GenericPopup::Instance.get())
        popup->ShowOneButtonPopup(kPickedTitle, kPickedBody, {}, {});
    if (LevelsManager* levels = LevelsManager::Instance.get()) levels->ActivateEndLevelPoint(level);
}

void PickableItem::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) Pick();
}

void PickableItem::Collect(std::string_view kind) {
    // Set before the object is deactivated, so code reacting to that already sees it as picked.
    picked = true;
    if (Trace::IsOpen()) Trace::Event("pickup", {{"item", std::string_view(gameObject().name())}, {"kind", kind}});
    Activation(false);
}

}  // namespace rp
