#include "player/PickageItem.h"

#include "core/EventManager.h"
#include "core/LayerIndex.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "player/PickableItem.h"

namespace rp {

void PickageItem::Awake() { gameObject().SetLayer(LayerIndex::PickableLayer); }

void PickageItem::OnEnable() { EventManager::AddOnPickItemEventListener({this, &PickageItem::OnPickItem}); }

void PickageItem::OnDisable() { EventManager::RemoveOnPickItemEventListener({this, &PickageItem::OnPickItem}); }

// Every wheel choice raises the pick too; only the spot whose own item went keeps its glow off,
// so the other guns in the street still show where they lie.
void PickageItem::OnPickItem(Weapon* /*picked*/) {
    PickableItem* offered = item.get();
    if (offered && !offered->picked) return;
    if (SceneObject* effect = itemEffect.get()) effect->SetActive(false);
}

// Only the player is offered the item: a passer-by crossing the spot must not put the pick
// button on the player's screen wherever he stands.
void PickageItem::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PickableItem* offered = item.get();
    if (offered && !offered->picked) EventManager::InvokeOnItemDetectedEvent(offered, true);
}

void PickageItem::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag("Player")) EventManager::InvokeOnItemDetectedEvent(item.get(), false);
}

}  // namespace rp
