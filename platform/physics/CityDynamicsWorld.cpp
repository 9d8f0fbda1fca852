#include "platform/physics/CityDynamicsWorld.h"

#include <algorithm>
#include <new>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace rp {

namespace {

// Slack round a loose box: about ten steps of a walking person.
constexpr btScalar kLooseSlack = 0.3f;
// A simulated body's box reaches this many steps along its velocity, with this much all round.
constexpr btScalar kLeadSteps = 4.0f;
constexpr btScalar kDrivenMargin = 0.05f;

// The stock island manager numbers the dynamic objects in the order of the world's object array,
// visiting every object to find them. This one finds them among the non-static rigid bodies and
// sorts them into that same order, so islands, and with them the solver, come out unchanged.
class MovingIslandManager : public btSimulationIslandManager {
public:
    explicit MovingIslandManager(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
        dynamic_.clear();
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* body = bodies_[i];
            if (!body->isStaticOrKinematicObject()) dynamic_.push_back(body);
            body->setCompanionId(-1);
            body->setHitFraction(btScalar(1.));
        }
        std::sort(dynamic_.begin(), dynamic_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
            return a->getWorldArrayIndex() < b->getWorldArrayIndex();
        });
        for (std::size_t i = 0; i < dynamic_.size(); ++i) dynamic_[i]->setIslandTag(static_cast<int>(i));
        initUnionFind(static_cast<int>(dynamic_.size()));
        findUnions(dispatcher, world);
    }

    void storeIslandActivationState(btCollisionWorld* /*world*/) override {
        for (std::size_t i = 0; i < dynamic_.size(); ++i) {
            btCollisionObject* body = dynamic_[i];
            int index = static_cast<int>(i);
            body->setIslandTag(getUnionFind().find(index));
            getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
            body->setCompanionId(-1);
        }
        // Fixed pieces keep the tags they were made with; kinematic bodies may have been dynamic.
        for (int i = 0; i < bodies_.size(); ++i) {
            btRigidBody* body = bodies_[i];
            if (!body->isStaticOrKinematicObject()) continue;
            body->setIslandTag(-1);
            body->setCompanionId(-2);
        }
    }

private:
    const btAlignedObjectArray<btRigidBody*>& bodies_;
    std::vector<btCollisionObject*> dynamic_;
};

}  // namespace

CityDynamicsWorld::CityDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                     btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // The base made its own manager and frees whichever one it holds the same way.
    if (m_ownsIslandManager) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
    }
    void* memory = btAlignedAlloc(sizeof(MovingIslandManager), 16);
    m_islandManager = new (memory) MovingIslandManager(m_nonStaticRigidBodies);
    m_ownsIslandManager = true;
}

void CityDynamicsWorld::updateAabbs() {
    // Only Bullet moves rigid bodies; of everything else it is told by the sync, as it is placed.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!m_forceUpdateAllAabbs && !body->isActive()) continue;
        if (body->isKinematicObject()) {
            updateLooseAabb(*body);
        } else {
            updateDrivenAabb(*body);
        }
    }
}

void CityDynamicsWorld::updateLooseAabb(btCollisionObject& object) {
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 slack(kLooseSlack, kLooseSlack, kLooseSlack);
    PlaceBox(object, low, high, low - slack, high + slack);
}

void CityDynamicsWorld::updateDrivenAabb(btRigidBody& body) {
    // What the step sweeps through: the pose it starts from and the one it ends at.
    btVector3 low;
    btVector3 high;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), low, high);
    btVector3 fromLow;
    btVector3 fromHigh;
    body.getCollisionShape()->getAabb(body.getInterpolationWorldTransform(), fromLow, fromHigh);
    low.setMin(fromLow);
    high.setMax(fromHigh);
    // Reaching a few steps ahead, a car at speed needs a new box every few steps, not every one.
    const btVector3 lead = body.getLinearVelocity() * (getSolverInfo().m_timeStep * kLeadSteps);
    const btVector3 margin(kDrivenMargin, kDrivenMargin, kDrivenMargin);
    btVector3 wantLow = low - margin;
    btVector3 wantHigh = high + margin;
    for (int axis = 0; axis < 3; ++axis) {
        if (lead[axis] < 0) {
            wantLow[axis] += lead[axis];
        } else {
            wantHigh[axis] += lead[axis];
        }
    }
    PlaceBox(body, low, high, wantLow, wantHigh);
}

void CityDynamicsWorld::PlaceBox(btCollisionObject& object, btVector3 low, btVector3 high, const btVector3& looseLow,
                                 const btVector3& looseHigh) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    const btVector3 contact(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= contact;
    high += contact;
    // A box grown out of all proportion is Bullet's sign of a body flung away; its own update
    // deals with that case.
    if ((high - low).length2() >= btScalar(1e12)) {
        updateSingleAabb(&object);
        return;
    }
    const bool held = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax).Contain(btDbvtVolume::FromMM(low, high));
    if (held) {
        // Handing the broadphase the box it has keeps the proxy among the moving ones: left alone
        // for two steps it would be moved into the fixed tree and then out again on its next move.
        const btVector3 keptLow = proxy->m_aabbMin;
        const btVector3 keptHigh = proxy->m_aabbMax;
        getBroadphase()->setAabb(proxy, keptLow, keptHigh, getDispatcher());
        return;
    }
    getBroadphase()->setAabb(proxy, looseLow - contact, looseHigh + contact, getDispatcher());
}

void CityDynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
            body->saveKinematicState(timeStep);
        }
    }
}

}  // namespace rp
