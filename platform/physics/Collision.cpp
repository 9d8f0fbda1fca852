/*
 * Finds the object and transform of the other party through its collider, which must be set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

SceneObject& Collision::gameObject() const { return collider->gameObject(); }

Transform& Collision::transform() const { return collider->transform(); }

}  // namespace rp
