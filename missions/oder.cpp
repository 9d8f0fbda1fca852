/*
 * Switches the linked object on, without delay, when a collider tagged Player enters.
 */
#include "missions/oder.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void oder::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (SceneObject* next = odr_postion.get()) next->SetActive(true);
}

}  // namespace rp
