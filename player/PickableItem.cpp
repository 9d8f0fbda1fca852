#include "player/PickableItem.h"

#include <string>

#include "platform/app/Trace.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void PickableItem::Activation(bool value) { gameObject().SetActive(value); }

// The story item's popup and its level's end point come with the story levels; until then
// picking it only takes it out of the street.
void PickableItem::Pick() {
    if (picked) return;
    Collect("item");
}

void PickableItem::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player")) Pick();
}

void PickableItem::Collect(std::string_view kind) {
    picked = true;
    if (Trace::IsOpen()) Trace::Event("pickup", {{"item", std::string_view(gameObject().name())}, {"kind", kind}});
    Activation(false);
}

}  // namespace rp
