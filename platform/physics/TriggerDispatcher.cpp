/*
 * Decides pairs involving a trigger without Bullet's narrowphase where it can, since only the fact
 * of touching matters. NearCallback() receives each pair, tries TakeInside() and then
 * TakeOverlap(), and falls back to Bullet's default callback when both decline. An accepted pair
 * loses its old contact points, and what touches is listed in inside_, which is emptied at the
 * start of each dispatch. The scratch arrays are members reused from pair to pair, so pairs must
 * be handled one at a time.
 */
#include "platform/physics/TriggerDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriggerOverlap.h"

namespace rp {

namespace {

// The compound algorithm rebuilds its pieces' algorithms when the shape's revision moves on; the
// shortcut must not put that off, so it reads the revision the algorithm was built for.
struct CompoundRevision : btCompoundCollisionAlgorithm {
    static int Of(const btCompoundCollisionAlgorithm& algorithm) {
        // The revision is a protected member. Naming it through the derived struct is allowed, and
        // the resulting pointer belongs to the base class, so it reads any compound algorithm
        // without a cast.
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
    // Works in the trigger's own axes, so a turned box is handled too. A half extent of 5 with a
    // margin of 0.04 leaves 4.96: a centre at 4.9 is held, one at 4.98 is not.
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
    // Valid because this callback is installed only by the constructor, on the dispatcher itself.
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    const auto* first = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* second = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // When both objects are triggers, the first one plays the trigger and the second the visitor.
    const btCollisionObject* trigger = IsTrigger(*first) ? first : IsTrigger(*second) ? second : nullptr;
    // The default callback makes this filter test itself, so a shortcut that bypasses it has to
    // ask first.
    if (trigger && self.needsCollision(first, second)) {
        const btCollisionObject& other = trigger == first ? *second : *first;
        if (self.TakeInside(pair, *trigger, other) || self.TakeOverlap(pair, *trigger, other)) return;
    }
    defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::TakeInside(btBroadphasePair& pair, const btCollisionObject& trigger,
                                   const btCollisionObject& body) {
    if (!Travels(body) || !pair.m_algorithm) return false;
    if (trigger.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& box = *static_cast<const btBoxShape*>(trigger.getCollisionShape());
    const btCollisionShape& shape = *body.getCollisionShape();
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        auto* algorithm = dynamic_cast<btCompoundCollisionAlgorithm*>(pair.m_algorithm);
        // A differing revision means the compound has changed since its algorithm was built, and
        // the normal path must run to rebuild the children.
        if (!algorithm || CompoundRevision::Of(*algorithm) != compound.getUpdateRevision()) return false;
        const int pieces = compound.getNumChildShapes();
        if (pieces == 0) return false;
        for (int i = 0; i < pieces; ++i) {
            // Every piece must still have its algorithm: the step would otherwise make one.
            if (!algorithm->getChildAlgorithm(i)) return false;
            // One piece with its centre outside is enough to refuse, because the entry added below
            // speaks for all pieces.
            if (!Holds(trigger, box, body.getWorldTransform() * compound.getChildTransform(i).getOrigin())) {
                return false;
            }
        }
    } else {
        if (!shape.isConvex()) return false;
        if (!Holds(trigger, box, body.getWorldTransform().getOrigin())) return false;
        // A convex pair makes its manifold in its first narrowphase: that one must have run.
        manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        if (manifolds_.size() == 0) return false;
    }
    ClearManifolds(pair);
    // The piece is left at its default of -1, which stands for every piece.
    inside_.push_back({&body, &trigger});
    return true;
}

bool TriggerDispatcher::TakeOverlap(btBroadphasePair& pair, const btCollisionObject& trigger,
                                    const btCollisionObject& other) {
    const btCollisionShape& zone = *trigger.getCollisionShape();
    const btCollisionShape& shape = *other.getCollisionShape();
    // Touching pieces are collected here first. If a later piece cannot be decided, the pair goes
    // to the narrowphase with nothing listed and its contact points intact.
    touching_.clear();
    if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const std::optional<bool> meet =
                PiecesOverlap(*compound.getChildShape(i), other.getWorldTransform() * compound.getChildTransform(i),
                              zone, trigger.getWorldTransform());
            // An empty result means the test has no answer for these two shapes, which is
            // different from an answer of false.
            if (!meet) return false;
            if (*meet) touching_.push_back(i);
        }
    } else {
        const std::optional<bool> meet =
            PiecesOverlap(shape, other.getWorldTransform(), zone, trigger.getWorldTransform());
        if (!meet) return false;
        if (*meet) touching_.push_back(-1);
    }
    ClearManifolds(pair);
    // If pieces 0 and 2 of three touch, two entries are added. If none does, nothing is listed but
    // the pair still counts as decided, so the narrowphase is skipped.
    for (int piece : touching_) inside_.push_back({&other, &trigger, piece});
    return true;
}

void TriggerDispatcher::ClearManifolds(btBroadphasePair& pair) {
    if (!pair.m_algorithm) return;
    manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds_);
    // Removes the points but keeps the manifolds, which still belong to the pair's algorithm and
    // can be filled again by a later narrowphase.
    for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
}

}  // namespace rp
