/*
 * Ties a collider's lifetime to the physics world and works out its world-space box. Enabling
 * registers it with the current world; disabling or destroying it removes it through the world
 * held in its record. That record is also what shape changes go through, so without one they
 * trigger no rebuild and the new values are simply read later. The box is computed afresh from
 * geometry and transform on each call.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletScene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

float MaxAbs(const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Vector3 AxisVector(int axis) {
    switch (axis) {
        case 0:
            return Vector3::right();
        case 2:
            return Vector3::forward();
        default:
            return Vector3::up();
    }
}

// Along each world axis the capsule reaches its segment's share plus the radius. Upright with half
// segment 0.5 and radius 0.5, the reach is (0.5, 1, 0.5), doubled because Bounds takes full size:
// 1 by 2 by 1.
Bounds CapsuleBounds(const Vector3& centre, const Vector3& axis, float halfSegment, float radius) {
    Vector3 reach{std::abs(axis.x) * halfSegment + radius, std::abs(axis.y) * halfSegment + radius,
                  std::abs(axis.z) * halfSegment + radius};
    return Bounds(centre, reach * 2.0f);
}

}  // namespace

Collider::Collider(ColliderRole role) : role_(role) { receivesFrameCalls_ = false; }

Collider::~Collider() {
    if (PhysicsWorld* w = physicsWorld()) w->scene().RemoveCollider(*this);
}

PhysicsWorld* Collider::physicsWorld() const { return record_ ? record_->world : nullptr; }

int Collider::childIndex() const { return record_ ? record_->childIndex : -1; }

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->scene().AddCollider(*this, *w);
}

void Collider::OnDisable() {
    // Goes through the record, not the current world, so the collider leaves the world it joined.
    if (PhysicsWorld* w = physicsWorld()) w->scene().RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = physicsWorld()) w->scene().RebuildCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::isStatic() const {
    const Rigidbody* rb = attachedRigidbody();
    // A kinematic Rigidbody counts as static here, although it can still be moved by hand.
    return !rb || rb->isKinematic();
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    if (!isActiveAndEnabled()) return Bounds(t.position(), Vector3::zero());
    ColliderGeometry g = geometry();
    // The cast below relies on CharacterController being what passes this role.
    if (role_ == ColliderRole::Controller) {
        // A character's capsule stays upright and unscaled.
        const auto* cc = static_cast<const CharacterController*>(this);
        return CapsuleBounds(t.position() + cc->center(), Vector3::up(),
                             std::max(cc->height() * 0.5f - cc->radius(), 0.0f), cc->radius());
    }
    Vector3 scale = t.lossyScale();
    switch (g.kind) {
        case ColliderGeometry::Kind::Box:
            return Bounds(g.center, g.size).Transformed(t.localToWorldMatrix());
        case ColliderGeometry::Kind::Sphere:
        case ColliderGeometry::Kind::Wheel: {
            // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale
            // (1, 2, -3) becomes 1.5.
            float r = std::abs(g.radius) * MaxAbs(scale);
            return Bounds(t.TransformPoint(g.center), Vector3::one() * (2.0f * r));
        }
        case ColliderGeometry::Kind::Capsule: {
            int axis = std::clamp(g.axis, 0, 2);
            // The radius follows the larger scale of the two axes across the capsule, the length
            // its own axis. With axis 1, radius 0.5, height 2 and scale (1, 3, 2), the radius is 1
            // and the half segment 6 * 0.5 - 1 = 2.
            float radius =
                std::abs(g.radius) * std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
            float half = std::max(std::abs(g.height * scale[axis]) * 0.5f - radius, 0.0f);
            return CapsuleBounds(t.TransformPoint(g.center), t.rotation() * AxisVector(axis), half, radius);
        }
        case ColliderGeometry::Kind::Mesh: {
            // The loop below is seeded from the first vertex, so there must be one.
            if (!g.vertices || g.vertices->empty()) return Bounds(t.position(), Vector3::zero());
            const Matrix4x4& m = t.localToWorldMatrix();
            Vector3 lo = m.MultiplyPoint3x4(g.vertices->front()), hi = lo;
            // Transforming every vertex gives a tight box under rotation, at a cost that grows
            // with the mesh.
            for (const Vector3& v : *g.vertices) {
                Vector3 w = m.MultiplyPoint3x4(v);
                lo = Vector3::Min(lo, w);
                hi = Vector3::Max(hi, w);
            }
            return Bounds::FromMinMax(lo, hi);
        }
    }
    return Bounds(t.position(), Vector3::zero());
}

}  // namespace rp
