#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace rp {

/// Bullet's dispatcher with a shortcut for a body or a character whose pieces all sit in a box
/// trigger: every traffic car in town, and the player, is inside a district's streaming volume,
/// and working out the contact points of each piece against that volume every step (for a capsule
/// deep in a box, a costly penetration search) told nothing but "inside". A piece whose centre lies
/// in the box overlaps it, however far it reaches out. Such a pair skips its narrowphase, and the
/// step lists it for the contact reports instead. Only pairs whose collision algorithm would
/// neither make nor free anything that step take the shortcut, so the world's contact manifolds,
/// and with them the solver, come out as before.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    /// A moving body or a character controller, and a trigger that holds the centres of all its
    /// pieces, found in this step's narrowphase.
    struct Inside {
        const btCollisionObject* body;
        const btCollisionObject* trigger;
    };

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;

    /// The pairs of the last step that took the shortcut; each of the body's pieces touches the trigger.
    const std::vector<Inside>& inside() const { return inside_; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    /// Whether the pair took the shortcut.
    bool TakeInside(btBroadphasePair& pair);

    std::vector<Inside> inside_;
    btManifoldArray manifolds_;
};

}  // namespace rp
