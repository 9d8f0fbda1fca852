/*
 * Gathers the colliders a probe overlaps from contact points that arrive one at a time.
 * needsCollision narrows the candidates, then addSingleResult merges the points so that colliders
 * and pushes match by index.
 */
#include "platform/physics/OverlapCallback.h"

#include <algorithm>

namespace rp {

OverlapCallback::OverlapCallback(const QueryFilter& filter, const btCollisionObject* probe, bool stopAtFirst)
    : filter_(filter), probe_(probe), stopAtFirst_(stopAtFirst) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
    // One collider settles a yes-or-no query, so the remaining candidates are turned away.
    if (stopAtFirst_ && !colliders.empty()) return false;
    return filter_.Accepts(proxy);
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                                          const btCollisionObjectWrapper* b, int, int indexB) {
    if (cp.getDistance() > 0) return 0;
    // The probe can arrive as either side, so the other object, its index and the normal's sign
    // are chosen to match.
    bool probeIsA = a->getCollisionObject() == probe_;
    const btCollisionObjectWrapper* other = probeIsA ? b : a;
    Collider* collider = filter_.Resolve(other->getCollisionObject(), probeIsA ? indexB : indexA);
    if (!collider) return 0;
    // The normal points from B toward A.
    btVector3 n = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    auto at = std::find(colliders.begin(), colliders.end(), collider);
    if (at == colliders.end()) {
        colliders.push_back(collider);
        pushes.push_back({n, -cp.getDistance()});
    } else {
        Push& p = pushes[static_cast<std::size_t>(at - colliders.begin())];
        // Depths of 0.02 and then 0.05 against one collider leave 0.05 with its own normal.
        if (-cp.getDistance() > p.depth) p = {n, -cp.getDistance()};
    }
    return 0;
}

}  // namespace rp
