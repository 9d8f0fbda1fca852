/*
 * Switches the linked object off when IsStoryBody accepts the entering collider; an empty link is
 * skipped.
 */
#include "missions/off_obje.h"

#include "missions/MissionTrigger.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void off_obje::OnTriggerEnter(Collider& other) {
    if (!IsStoryBody(other, true)) return;
    if (SceneObject* gone = off_obj.get()) gone->SetActive(false);
}

}  // namespace rp
