#include "platform/physics/VehicleRaycaster.h"

#include <LinearMath/btAabbUtil2.h>

namespace rp {

VehicleRaycaster::VehicleRaycaster(btDynamicsWorld& world, const QueryFilter& filter)
    : world_(world), tree_(dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())), callback_(filter, false) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    callback_.Reset();
    if (gathered_ && Holds(from) && Holds(to)) {
        CastGathered(from, to);
    } else {
        world_.rayTest(from, to, callback_);
    }
    if (callback_.hits().empty()) return nullptr;
    const RayCallback::Hit& hit = callback_.hits().front();
    result.m_hitPointInWorld = from.lerp(to, hit.fraction);
    result.m_hitNormalInWorld = hit.normal;
    result.m_distFraction = hit.fraction;
    return const_cast<btCollisionObject*>(hit.object);
}

void VehicleRaycaster::Gather(const btVector3& min, const btVector3& max) {
    gathered_ = false;
    if (!tree_) return;
    nearby_.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    // The moving set before the fixed one, and in each the second child before the first: the
    // order the tree's own ray walk meets the leaves in.
    for (const btDbvt& set : tree_->m_sets) {
        if (!set.m_root) continue;
        stack_.assign(1, set.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                stack_.push_back(node->childs[0]);
                stack_.push_back(node->childs[1]);
            } else if (callback_.needsCollision(static_cast<btBroadphaseProxy*>(node->data))) {
                nearby_.push_back(node);
            }
        }
    }
    min_ = min;
    max_ = max;
    gathered_ = true;
}

bool VehicleRaycaster::Holds(const btVector3& p) const {
    return p.x() >= min_.x() && p.y() >= min_.y() && p.z() >= min_.z() && p.x() <= max_.x() && p.y() <= max_.y() &&
           p.z() <= max_.z();
}

void VehicleRaycaster::CastGathered(const btVector3& from, const btVector3& to) {
    // The same slab test, on the same numbers, as the tree walk makes at each leaf: a leaf it
    // would have skipped is skipped here too.
    btVector3 direction = (to - from).normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    const btScalar lambdaMax = direction.dot(to - from);
    const btTransform fromFrame(btQuaternion::getIdentity(), from);
    const btTransform toFrame(btQuaternion::getIdentity(), to);
    for (const btDbvtNode* node : nearby_) {
        if (callback_.m_closestHitFraction == btScalar(0)) break;
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
        const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback_);
    }
}

}  // namespace rp
