#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/QueryFilter.h"

namespace rp {

/// Ray test results through a QueryFilter: the closest hit, or every hit.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    struct Hit {
        Collider* collider = nullptr;
        const btCollisionObject* object = nullptr;
        btScalar fraction = 1;
        btVector3 normal{0, 1, 0};
    };

    RayCallback(const QueryFilter& filter, bool collectAll);

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    /// The closest hit when not collecting all; every accepted hit otherwise, in the order found.
    const std::vector<Hit>& hits() const { return hits_; }
    /// Forgets the last test's hits, keeping their storage, so one callback can serve many rays
    /// without allocating.
    void Reset();

private:
    QueryFilter filter_;
    bool collectAll_;
    std::vector<Hit> hits_;
};

}  // namespace rp
