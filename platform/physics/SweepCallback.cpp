/*
 * Keeps the nearest acceptable hit of a convex sweep. A hit is refused by returning the unchanged
 * m_closestHitFraction, so the sweep is not shortened and a farther surface can still be found.
 */
#include "platform/physics/SweepCallback.h"

namespace rp {

SweepCallback::SweepCallback(const QueryFilter& filter, const btVector3& direction, bool skipStartOverlaps)
    : filter_(filter), direction_(direction), skipStartOverlaps_(skipStartOverlaps) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
    btVector3 n = normalInWorldSpace
                      ? result.m_hitNormalLocal
                      : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (n.length2() > 0) n.normalize();
    // Moving along +x into a wall whose normal is -x gives -1 and counts; sliding along it gives 0
    // and does not. A zero normal also gives 0.
    if (n.dot(direction_) >= -1e-4f) return m_closestHitFraction;
    if (skipStartOverlaps_ && result.m_hitFraction <= 0) return m_closestHitFraction;
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* hit = filter_.Resolve(result.m_hitCollisionObject, child);
    if (!hit) return m_closestHitFraction;
    collider = hit;
    // Bullet reports the hit point of a sweep in world space despite the field's name.
    point = result.m_hitPointLocal;
    normal = n;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

}  // namespace rp
