/*
 * Holds a ball's centre and radius, clamps a negative radius to zero, and calls ShapeChanged()
 * after either is set; geometry() describes the current values.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace rp {

void SphereCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

ColliderGeometry SphereCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Sphere;
    g.center = center_;
    g.radius = radius_;
    return g;
}

}  // namespace rp
