#include "platform/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/PhysicsBody.h"

namespace rp {

namespace {

// The compound algorithm rebuilds its pieces' algorithms when the shape's revision moves on; the
// shortcut must not put that off, so it reads the revision the algorithm was built for.
struct CompoundRevision : btCompoundCollisionAlgorithm {
    static int Of(const btCompoundCollisionAlgorithm& algorithm) {
        constexpr int btCompoundCollisionAlgorithm::*revision = &CompoundRevision::m_compoundShapeRevision;
        return algorithm.*revision;
    }
};

bool IsTrigger(const btCollisionObject& object) {
    const auto* body = static_cast<const PhysicsBody*>(object.getUserPointer());
    return body && body->kind == PhysicsBody::Kind::Trigger;
}

// Rigid bodies and character capsules: what walks or drives into a volume.
bool Travels(const btCollisionObject& object) {
    const auto* body = static_cast<const PhysicsBody*>(object.getUserPointer());
    return body && (body->kind == PhysicsBody::Kind::Moving || body->kind == PhysicsBody::Kind::Controller);
}

// Whether a piece centred at `centre` certainly overlaps the trigger box: its centre lies within
// the box, short of the box's rounded margin. A piece reaching in from outside is left to the
// narrowphase.
bool Holds(const btCollisionObject& trigger, const btBoxShape& box, const btVector3& centre) {
    const btVector3 local = trigger.getWorldTransform().invXform(centre);
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    return btFabs(local.x()) < half.x() && btFabs(local.y()) < half.y() && btFabs(local.z()) < half.z();
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo, btDispatcher* dispatcher) {
    inside_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, dispatchInfo, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    if (static_cast<TriggerDispatcher&>(dispatcher).TakeInside(pair)) return;
    defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::TakeInside(btBroadphasePair& pair) {
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionObject* trigger = IsTrigger(*first) ? first : IsTrigger(*second) ? second : nullptr;
    const btCollisionObject* body = trigger == first ? second : first;
    if (!trigger || !Travels(*body) || !pair.m_algorithm || !needsCollision(first, second)) return false;
    if (trigger->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = *static_cast<const btBoxShape*>(trigger->getCollisionShape());
    const btCollisionShape& shape = *body->getCollisionShape();
    manifolds_.resize(0);
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        auto* algorithm = dynamic_cast<btCompoundCollisionAlgorithm*>(pair.m_algorithm);
        if (!algorithm || CompoundRevision::Of(*algorithm) != compound.getUpdateRevision()) return false;
        const int pieces = compound.getNumChildShapes();
        if (pieces == 0) return false;
        for (int i = 0; i < pieces; ++i) {
            // Every piece must still have its algorithm: the step would otherwise make one.
            if (!algorithm->getChildAlgorithm(i)) return false;
            if (!Holds(*trigger, box, body->getWorldTransform() * compound.getChildTransform(i).getOrigin())) {
                return false;
            }
        }
    } else {
        if (!shape.isConvex()) return false;
        if (!Holds(*trigger, box, body->getWorldTransform().getOrigin())) return false;
        // A convex pair makes its manifold in its first narrowphase: that one must have run.
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        if (manifolds_.size() == 0) return false;
    }
    // The points the pieces found before they went inside say nothing now; the contact reports
    // take the pair from the list.
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
    inside_.push_back({body, trigger});
    return true;
}

}  // namespace rp
