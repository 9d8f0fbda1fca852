/*
 * Keeps a pair only if each proxy's group is in the other's mask and MayTouch then accepts the two
 * bodies.
 */
#include "platform/physics/LayerFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/PhysicsBody.h"

namespace rp {

bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* bodyA =
        static_cast<const PhysicsBody*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
    const auto* bodyB =
        static_cast<const PhysicsBody*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
    // An object with no PhysicsBody behind it is judged by its groups and masks alone.
    if (!bodyA || !bodyB) return true;
    return PhysicsBody::MayTouch(*bodyA, *bodyB);
}

}  // namespace rp
