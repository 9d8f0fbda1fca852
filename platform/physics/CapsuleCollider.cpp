/*
 * Keeps a capsule's dimensions within basic limits, announces each change through ShapeChanged,
 * and packs them into a ColliderGeometry.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace rp {

void CapsuleCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes snap to the nearest valid one: 5 becomes 2, -1 becomes 0.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center_;
    g.radius = radius_;
    g.height = height_;
    g.axis = direction_;
    return g;
}

}  // namespace rp
