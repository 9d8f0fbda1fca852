/*
 * Gathers the ray hits that the filter resolves to a collider, shortening the ray to each accepted
 * hit when only the closest is wanted and leaving it at full length otherwise.
 */
#include "platform/physics/RayCallback.h"

namespace rp {

RayCallback::RayCallback(const QueryFilter& filter, bool collectAll) : filter_(filter), collectAll_(collectAll) {
    // All bits are set in group and mask, so the choice is left to the filter.
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = -1;
}

void RayCallback::Reset() {
    // Bullet ignores hits beyond this fraction, so 0.3 left from the last ray would cut the next
    // one off at 30 percent of its length.
    m_closestHitFraction = 1;
    m_collisionObject = nullptr;
    hits_.clear();
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = filter_.Resolve(result.m_collisionObject, child);
    // The unchanged fraction lets the ray go on, so a refused collider does not hide one behind
    // it.
    if (!collider) return m_closestHitFraction;
    Hit hit;
    hit.collider = collider;
    hit.object = result.m_collisionObject;
    hit.fraction = result.m_hitFraction;
    hit.normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A zero normal stays as it is, since normalizing it would divide by zero.
    if (hit.normal.length2() > 0) hit.normal.normalize();
    m_collisionObject = result.m_collisionObject;
    if (collectAll_) {
        hits_.push_back(hit);
        return m_closestHitFraction;
    }
    // Bullet reports only hits nearer than the fraction returned last, so a new hit may replace
    // the old one without a comparison.
    hits_.assign(1, hit);
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
}

}  // namespace rp
