/*
 * Deactivates the object that owns the entering collider, without destroying it.
 */
#include "core/Deactivator.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void Deactivator::OnTriggerEnter(Collider& other) { other.gameObject().SetActive(false); }

}  // namespace rp
