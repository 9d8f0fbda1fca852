#pragma once

#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace rp {

class Collider;
struct PhysicsBody;

/// What a query, a sweep of the character mover or a wheel ray may touch: layers, triggers, and
/// the objects of its own body.
struct QueryFilter {
    std::uint32_t mask = 0xffffffffu;
    bool hitTriggers = true;
    /// The caller's own objects: a body (and whatever travels with it) never hits itself.
    const PhysicsBody* ignoreHost = nullptr;

    /// Cheap test on the broadphase proxy, before any shape is touched.
    bool Accepts(const btBroadphaseProxy* proxy) const;
    /// The collider hit on `object` (compound child `childIndex`), or nullptr when its own layer
    /// is outside the mask.
    Collider* Resolve(const btCollisionObject* object, int childIndex) const;
};

}  // namespace rp
