#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/QueryFilter.h"

namespace rp {

/// Closest hit of a convex sweep through a QueryFilter. Surfaces the shape moves away from or
/// along are passed through, so a shape resting against a wall can still slide off it.
class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    /// `direction` is the sweep's unit direction.
    SweepCallback(const QueryFilter& filter, const btVector3& direction, bool skipStartOverlaps);

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

    Collider* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};

private:
    QueryFilter filter_;
    btVector3 direction_;
    bool skipStartOverlaps_;
};

}  // namespace rp
