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
/// neither make nor free anything that step take the shortcut.
/// Pairs of a trigger and spheres, capsules or boxes (a walker's capsule at a waypoint, the spawn
/// band sweeping over waypoints) are decided by a direct overlap test of each piece, for the same
/// reason: a trigger only asks whether they meet.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    /// An object and a trigger that one piece of it, or all of them, touch, found in this step's
    /// narrowphase.
    struct Inside {
        const btCollisionObject* body;
        const btCollisionObject* trigger;
        int piece = -1;  ///< the body's piece (its compound child) that touches; -1 for every piece
    };

    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;

    /// The pairs of the last step that took a shortcut, and what touches in them.
    const std::vector<Inside>& inside() const { return inside_; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    /// Whether the pair took the shortcut of a body wholly inside a box trigger.
    bool TakeInside(btBroadphasePair& pair, const btCollisionObject& trigger, const btCollisionObject& body);
    /// Whether the pair was decided by testing each piece against the trigger directly.
    bool TakeOverlap(btBroadphasePair& pair, const btCollisionObject& trigger, const btCollisionObject& other);
    /// The points the pair's pieces found before: they say nothing now that a shortcut decides it.
    void ClearManifolds(btBroadphasePair& pair);

    std::vector<Inside> inside_;
    btManifoldArray manifolds_;
    std::vector<int> touching_;
};

}  // namespace rp
