#pragma once

#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btTransform.h>

#include "platform/physics/ColliderGeometry.h"

namespace rp {

/// A Bullet shape built for one collider, with the triangle storage a mesh shape points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    /// Where the shape sits relative to the collider's transform (its scaled centre).
    btVector3 offset{0, 0, 0};
    /// What went wrong with the source data, for one warning; the shape is still usable.
    std::string problem;
};

/// Turns a collider's local geometry and its transform's scale into a Bullet shape. Scale is
/// baked in, so a changed scale means building again.
class ShapeBuilder {
public:
    /// Null shape for a wheel (it is a ray, not a shape) or an empty mesh.
    static std::unique_ptr<BuiltShape> Build(const ColliderGeometry& geometry, const Vector3& scale);
};

}  // namespace rp
