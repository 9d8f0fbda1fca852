#include "platform/physics/VehicleRaycaster.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <utility>

namespace rp {

namespace {

// A wheel's ray against a box, worked out on the box's faces: Bullet's own test closes in on the
// surface by an iterative search, whatever the convex shape, and nearly every wheel ray ends on a
// box of road or kerb. A ray that sets out inside the box, or on its surface, is left to Bullet's
// test, which answers that case its own way.
enum class BoxRay { Miss, Hit, SetsOutInside };

BoxRay RayIntoBox(const btVector3& from, const btVector3& to, const btTransform& frame, const btBoxShape& box,
                  btScalar& fraction, btVector3& normal) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 a = frame.invXform(from);
    const btVector3 d = frame.invXform(to) - a;
    if (btFabs(a.x()) <= half.x() && btFabs(a.y()) <= half.y() && btFabs(a.z()) <= half.z()) {
        return BoxRay::SetsOutInside;
    }
    btScalar enter = 0;
    btScalar exit = 1;
    int face = -1;
    btScalar side = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == btScalar(0)) {
            if (btFabs(a[axis]) > half[axis]) return BoxRay::Miss;
            continue;
        }
        btScalar near = (-half[axis] - a[axis]) / d[axis];
        btScalar far = (half[axis] - a[axis]) / d[axis];
        btScalar sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            face = axis;
            side = sign;
        }
        exit = std::min(exit, far);
        if (enter > exit) return BoxRay::Miss;
    }
    if (face < 0) return BoxRay::Miss;
    btVector3 local(0, 0, 0);
    local[face] = side;
    fraction = enter;
    normal = frame.getBasis() * local;
    return BoxRay::Hit;
}

// Metres of room kept round the wheels' box: a car at town speed crosses it in a few steps.
constexpr btScalar kKeptRoom = 1.5f;

bool InFixedSet(const btDbvtProxy& proxy) { return proxy.stage == btDbvtBroadphase::STAGECOUNT; }

}  // namespace

VehicleRaycaster::VehicleRaycaster(btDynamicsWorld& world, const QueryFilter& filter, const std::uint64_t& departures)
    : world_(world),
      tree_(dynamic_cast<btDbvtBroadphase*>(world.getBroadphase())),
      departures_(departures),
      callback_(filter, false) {
    // Room for a deep tree and a crowded street from the start, so the steps allocate nothing.
    stack_.reserve(64);
    nearby_.reserve(32);
    kept_.reserve(64);
}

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

template <class Found>
void VehicleRaycaster::Walk(const btDbvt& set, const btDbvtVolume& box, Found&& found) {
    if (!set.m_root) return;
    // The second child before the first: the order the tree's own ray walk meets the leaves in.
    stack_.assign(1, set.m_root);
    while (!stack_.empty()) {
        const btDbvtNode* node = stack_.back();
        stack_.pop_back();
        if (!Intersect(node->volume, box)) continue;
        if (node->isinternal()) {
            stack_.push_back(node->childs[0]);
            stack_.push_back(node->childs[1]);
        } else if (callback_.needsCollision(static_cast<btBroadphaseProxy*>(node->data))) {
            found(static_cast<const btDbvtProxy*>(node->data));
        }
    }
}

void VehicleRaycaster::KeepFixed(const btVector3& min, const btVector3& max) {
    const btVector3 room(kKeptRoom, kKeptRoom, kKeptRoom);
    keptMin_ = min - room;
    keptMax_ = max + room;
    keptAt_ = departures_;
    keeping_ = true;
    kept_.clear();
    Walk(tree_->m_sets[1], btDbvtVolume::FromMM(keptMin_, keptMax_),
         [&](const btDbvtProxy* proxy) { kept_.push_back(proxy); });
}

void VehicleRaycaster::Gather(const btVector3& min, const btVector3& max) {
    gathered_ = false;
    if (!tree_) return;
    if (!keeping_ || keptAt_ != departures_ ||
        !btDbvtVolume::FromMM(keptMin_, keptMax_).Contain(btDbvtVolume::FromMM(min, max)))
        KeepFixed(min, max);
    nearby_.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    // The moving set, walked in the kept box: whatever rests there now may be in the fixed set by
    // a later step, so it is kept too.
    Walk(tree_->m_sets[0], btDbvtVolume::FromMM(keptMin_, keptMax_), [&](const btDbvtProxy* proxy) {
        if (Intersect(proxy->leaf->volume, box)) nearby_.push_back(proxy);
        if (std::find(kept_.begin(), kept_.end(), proxy) == kept_.end()) kept_.push_back(proxy);
    });
    for (const btDbvtProxy* proxy : kept_) {
        if (InFixedSet(*proxy) && Intersect(proxy->leaf->volume, box)) nearby_.push_back(proxy);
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
    for (const btDbvtProxy* proxy : nearby_) {
        if (callback_.m_closestHitFraction == btScalar(0)) break;
        const btDbvtNode* node = proxy->leaf;
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        btScalar tmin = 1;
        if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, lambdaMax)) continue;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar fraction = 1;
            btVector3 normal;
            const BoxRay box = RayIntoBox(from, to, object->getWorldTransform(), *static_cast<const btBoxShape*>(shape),
                                          fraction, normal);
            if (box == BoxRay::Miss) continue;
            if (box == BoxRay::Hit) {
                if (fraction < callback_.m_closestHitFraction) {
                    btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
                    callback_.addSingleResult(hit, true);
                }
                continue;
            }
        }
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, shape, object->getWorldTransform(), callback_);
    }
}

}  // namespace rp
