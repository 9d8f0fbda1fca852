#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace rp {

/// Bullet's world with its per-step walks narrowed to the bodies that can move. The stock world
/// visits every collision object each step (bounding boxes, kinematic state, simulation islands),
/// so a still city of 8,000 buildings cost more than the few hundred bodies moving through it.
/// Here fixed scenery is never visited: the service updates the box of anything it places by hand,
/// and only dynamic bodies join islands, in the stock order. The boxes of what moves are kept
/// looser than the stock ones (see below): pairs may form a step or two earlier, but what the
/// narrowphase and the queries find is the same.
class CityDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    CityDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration);

    void updateAabbs() override;

    /// Sets the broadphase box of a body placed by hand each frame (a kinematic body, a character
    /// capsule). Each new box makes the broadphase walk its trees for new pairs, so this box is
    /// kept loose: a walker gets one every few steps instead of one every step. Queries and
    /// contacts still meet the exact shape, and the box always holds it.
    void updateLooseAabb(btCollisionObject& object);

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    /// A simulated body's box: swept over the step like Bullet's own, and reaching ahead along its
    /// velocity so that a car at speed does not need a new one every step.
    void updateDrivenAabb(btRigidBody& body);
    /// Keeps the proxy's box while it holds the exact one (`low`, `high`), else sets the loose one.
    void PlaceBox(btCollisionObject& object, btVector3 low, btVector3 high, const btVector3& looseLow,
                  const btVector3& looseHigh);
};

}  // namespace rp
