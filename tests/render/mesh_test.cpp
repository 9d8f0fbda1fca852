/*
 * Checks mesh building on two levels: arrays handed to Mesh::Create, which must fit together or
 * give an empty mesh and a log line, and the primitives, whose size, sharing and winding are
 * measured from their own positions and indices. One winding rule runs through it: the cross
 * product of a triangle's first two edges points to the side it is seen from.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMesh.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(MeshTest, MalformedArraysAreLoggedAndDrawNothing) {
    test::TestWorld world;
    // Three positions serve every case, so valid indices run from 0 to 2, and a normal or colour
    // array that is given needs three entries.
    std::vector<Vector3> tri{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        std::vector<Vector3> normals;
        std::vector<Color> colors;
        const char* logged;
    } cases[] = {
        {"index past the end", {0, 1, 3}, {}, {}, "index 3 at 2 is past the last of 3 vertices"},
        {"broken triangle", {0, 1}, {}, {}, "2 indices do not make whole triangles"},
        {"short normals", {0, 1, 2}, {{0, 0, 1}}, {}, "1 normals for 3 positions"},
        {"short colours", {0, 1, 2}, {}, {Color::red()}, "1 colours for 3 positions"},
    };
    for (const Case& c : cases) {
        auto mesh = Mesh::Create(c.what, tri, c.indices, c.normals, c.colors);
        // Bad input still yields a mesh that can be dereferenced, just one with nothing in it.
        EXPECT_TRUE(mesh->empty()) << c.what;
        EXPECT_TRUE(world.LogContains(std::string("Mesh '") + c.what + "' is malformed: " + c.logged)) << c.what;
    }
}

TEST(MeshTest, ComputedNormalsFaceTheSideTheTriangleIsSeenFrom) {
    // Clockwise as seen from -Z, so the face looks towards -Z.
    auto mesh = Mesh::Create("tri", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2});
    // No normals were passed, so Create works them out: the edges (0, 1, 0) and (1, 0, 0) cross to
    // (0, 0, -1), and each position gets a normal.
    ASSERT_EQ(mesh->normals().size(), 3u);
    EXPECT_NEAR(mesh->normals()[0].z, -1.0f, 1e-6f);
    EXPECT_EQ(mesh->bounds().min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(mesh->bounds().max(), (Vector3{1, 1, 0}));
}

TEST(MeshTest, PrimitivesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    } cases[] = {
        {PrimitiveType::Box, {1, 1, 1}},    {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
        {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        auto mesh = PrimitiveMesh(c.type);
        ASSERT_FALSE(mesh->empty()) << mesh->name();
        Vector3 size = mesh->bounds().size();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3f) << mesh->name() << " axis " << k;
        EXPECT_EQ(PrimitiveMesh(c.type), mesh) << "one shared mesh per shape";
        // Every triangle's winding must agree with the outward direction, or culling eats it.
        const auto& p = mesh->positions();
        const auto& idx = mesh->indices();
        // The flat shapes have one outward direction for all their triangles. Zero marks the
        // closed shapes, whose direction is found per triangle below.
        Vector3 outward = c.type == PrimitiveType::Plane  ? Vector3::up()
                          : c.type == PrimitiveType::Quad ? Vector3::back()
                                                          : Vector3::zero();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            Vector3 a = p[idx[i]], b = p[idx[i + 1]], d = p[idx[i + 2]];
            Vector3 face = Vector3::Cross(b - a, d - a);
            // A triangle with two corners in one place crosses to zero and faces nowhere; the
            // strict comparison below would fail on it.
            if (face.sqrMagnitude() < 1e-12f) continue;
            // This relies on the closed shapes being convex around the origin: there a triangle's
            // centroid, seen as a vector, itself points outwards.
            Vector3 out = outward == Vector3::zero() ? (a + b + d) / 3.0f : outward;
            ASSERT_GT(Vector3::Dot(face, out), 0.0f) << mesh->name() << " triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace rp
