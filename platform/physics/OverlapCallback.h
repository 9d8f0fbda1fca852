#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/QueryFilter.h"

namespace rp {

/// Colliders overlapping a probe shape through a QueryFilter, each once, with the push that
/// would separate the probe from each contact.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const QueryFilter& filter, const btCollisionObject* probe, bool stopAtFirst);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA,
                             const btCollisionObjectWrapper* b, int partB, int indexB) override;

    std::vector<Collider*> colliders;
    /// The deepest push out of each overlapped collider (same order), world metres.
    struct Push {
        btVector3 normal;  ///< from the collider toward the probe
        btScalar depth;
    };
    std::vector<Push> pushes;

private:
    QueryFilter filter_;
    const btCollisionObject* probe_;
    bool stopAtFirst_;
};

}  // namespace rp
