/*
 * Switches the linked object on after this instance's delay; the callback holds only a Ref, so a
 * target gone by then is skipped.
 */
#include "missions/RevealOnEntry.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void RevealOnEntry::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Ref<SceneObject> next = end_postion.get();
    Invoke("Reveal", delay_, [next] {
        if (SceneObject* step = next.get()) step->SetActive(true);
    });
}

}  // namespace rp
