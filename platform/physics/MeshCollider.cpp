/*
 * Takes over a triangle mesh and lends it out as collider geometry.
 */
#include "platform/physics/MeshCollider.h"

#include <utility>

namespace rp {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
}

// The geometry points into this collider's arrays, so it must not outlive the collider.
ColliderGeometry MeshCollider::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Mesh;
    g.vertices = &vertices_;
    g.indices = &indices_;
    return g;
}

}  // namespace rp
