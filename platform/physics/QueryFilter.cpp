/*
 * Decides in two stages what a query may hit: Accepts drops whole collision objects before their
 * shapes are tested, and Resolve later turns a hit into its collider, both finding the PhysicsBody
 * through the object's user pointer and refusing objects without one.
 */
#include "platform/physics/QueryFilter.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace rp {

bool QueryFilter::Accepts(const btBroadphaseProxy* proxy) const {
    if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!body) return false;
    if (!hitTriggers && body->kind == PhysicsBody::Kind::Trigger) return false;
    // Fixed scenery has a null host, so without the first test a query that ignores nobody would
    // reject all scenery.
    if (ignoreHost && body->host == ignoreHost) return false;
    return true;
}

Collider* QueryFilter::Resolve(const btCollisionObject* object, int childIndex) const {
    const auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
    if (!body) return nullptr;
    Collider* collider = body->ColliderAt(childIndex);
    if (!collider) return nullptr;
    // A moving body's group joins the layers of all its colliders; each hit answers for its own.
    if (body->kind == PhysicsBody::Kind::Moving && ((mask >> collider->gameObject().layer()) & 1u) == 0) {
        // A body with colliders on layers 3 and 5 passes Accepts for a mask of 1 << 3, but a hit
        // on its layer 5 child ends here.
        return nullptr;
    }
    return collider;
}

}  // namespace rp
