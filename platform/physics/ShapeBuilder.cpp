/*
 * Turns collider geometry into Bullet shapes with the scale already multiplied in. Boxes, balls
 * and capsules are symmetric, so they take the absolute scale, while the centre offset and mesh
 * vertices keep its sign and land on the mirrored side. A mesh shape points into arrays held by
 * the same BuiltShape, so those are filled before the shape is made and must live as long as it
 * does.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <fmt/format.h>

#include "platform/physics/BulletConvert.h"

namespace rp {

namespace {

// Bullet cannot build a shape of zero thickness; a flat slab still has to stop a ray.
constexpr float kMinExtent = 0.001f;
// Bullet's default margin; thin boxes get a smaller one so the margin stays inside them.
constexpr float kBoxMargin = 0.04f;

Vector3 Abs(const Vector3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

std::unique_ptr<btCollisionShape> BuildBox(const ColliderGeometry& g, const Vector3& scale) {
    Vector3 half = Vector3::Scale(Abs(g.size), scale) * 0.5f;
    half = Vector3::Max(half, {kMinExtent, kMinExtent, kMinExtent});
    // A size of (2, 0, 4) at scale 1 gives half extents (1, 0.001, 2), and the margin below
    // becomes min(0.04, 0.0005) = 0.0005. Setting the margin keeps the outer size and only shrinks
    // the core box.
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    float smallest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> BuildSphere(const ColliderGeometry& g, const Vector3& scale) {
    float s = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(std::abs(g.radius) * s, kMinExtent));
}

std::unique_ptr<btCollisionShape> BuildCapsule(const ColliderGeometry& g, const Vector3& scale) {
    int axis = std::clamp(g.axis, 0, 2);
    float along = scale[axis];
    // The two axes after `axis`, wrapping round, are the ones across the capsule. With axis 1,
    // height 2, radius 0.5 and scale (1, 2, 3), the radius is 0.5 * 3 = 1.5 and the cylinder is 2
    // * 2 - 3 = 1.
    float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    float radius = std::max(std::abs(g.radius) * across, kMinExtent);
    // The height includes both caps; a capsule shorter than its width is a sphere.
    float cylinder = std::max(std::abs(g.height) * along - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void BuildMesh(const ColliderGeometry& g, const Vector3& scale, BuiltShape& out) {
    if (!g.vertices || !g.indices) return;
    const auto& vertices = *g.vertices;
    const auto& indices = *g.indices;
    out.meshVertices.reserve(vertices.size() * 3);
    for (const Vector3& v : vertices) {
        Vector3 s = Vector3::Scale(v, scale);
        out.meshVertices.insert(out.meshVertices.end(), {s.x, s.y, s.z});
    }
    int dropped = 0;
    const int count = static_cast<int>(vertices.size());
    // The bound i + 2 leaves out one or two trailing indices, so the reads below stay inside the
    // array.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            ++dropped;
            continue;
        }
        out.meshIndices.insert(out.meshIndices.end(), {a, b, c});
    }
    if (indices.size() % 3 != 0) {
        out.problem = fmt::format("{} indices is not a whole number of triangles; the rest is ignored", indices.size());
    }
    // Assigned second, so this is the message kept when both problems occur.
    if (dropped > 0) {
        out.problem = fmt::format("{} triangles name a vertex outside the {} given and were dropped", dropped, count);
    }
    // With no triangle left the shape stays null, which callers of Build() must expect.
    if (out.meshIndices.empty()) return;
    // Bullet stores these raw pointers without copying, so neither vector may grow or be freed
    // while the shape exists.
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.meshIndices.size() / 3), out.meshIndices.data(), 3 * static_cast<int>(sizeof(int)), count,
        out.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true);
}

}  // namespace

std::unique_ptr<BuiltShape> ShapeBuilder::Build(const ColliderGeometry& geometry, const Vector3& scale) {
    auto out = std::make_unique<BuiltShape>();
    Vector3 s = Abs(scale);
    out->offset = ToBt(Vector3::Scale(geometry.center, scale));
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Box:
            out->shape = BuildBox(geometry, s);
            break;
        case ColliderGeometry::Kind::Sphere:
            out->shape = BuildSphere(geometry, s);
            break;
        case ColliderGeometry::Kind::Capsule:
            out->shape = BuildCapsule(geometry, s);
            break;
        case ColliderGeometry::Kind::Mesh:
            // Mesh vertices carry their own position, so the centre is not applied; they get the
            // signed scale.
            out->offset = btVector3(0, 0, 0);
            BuildMesh(geometry, scale, *out);
            break;
        case ColliderGeometry::Kind::Wheel:
            break;
    }
    return out;
}

}  // namespace rp
