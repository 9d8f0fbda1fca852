#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace rp {

/// A fixed triangle mesh (terrain, ramps, merged street pieces). It only ever acts as static
/// scenery: under a moving Rigidbody it is left out of the world with a warning.
class MeshCollider : public Collider {
public:
    /// Local-space vertices and three indices per triangle; an index outside the vertices drops
    /// its triangle with a warning.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    ColliderGeometry geometry() const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace rp
