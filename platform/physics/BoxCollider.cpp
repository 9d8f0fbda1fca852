/*
 * Holds a box's local centre and edge lengths, announces each change through ShapeChanged, and
 * packs both into a ColliderGeometry.
 */
#include "platform/physics/BoxCollider.h"

namespace rp {

void BoxCollider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

ColliderGeometry BoxCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Box;
    g.center = center_;
    g.size = size_;
    return g;
}

}  // namespace rp
