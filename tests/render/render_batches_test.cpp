/*
 * Feeds model matrices and colours straight into RenderBatches and checks what comes out: one
 * batch per mesh with an instance for each Add, a normal matrix that copes with uneven scale, and
 * a Clear that empties the batches for the next frame and drops those that went unused.
 */
#include <gtest/gtest.h>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderBatches.h"

namespace rp {
namespace {

// Multiplies by the 3x3 part of a matrix stored column by column, four floats to a column; the
// fourth of each (indices 3, 7 and 11) is not used.
Vector3 Column(const std::array<float, 12>& n, const Vector3& v) {
    return {n[0] * v.x + n[4] * v.y + n[8] * v.z, n[1] * v.x + n[5] * v.y + n[9] * v.z,
            n[2] * v.x + n[6] * v.y + n[10] * v.z};
}

TEST(RenderBatchesTest, NormalsOfStretchedTurnedBoxesStayPerpendicularToTheirFaces) {
    const Quaternion rotations[] = {Quaternion::identity(), Quaternion::Euler(0, 90, 0), Quaternion::Euler(30, 45, 10)};
    // The uneven scale is what makes this hard: a normal transformed like a direction would tilt
    // off its face. With no rotation (1, 1, 0) must become (1/4, 1/0.5, 0), which lies along (1,
    // 8, 0), and not (4, 0.5, 0).
    const Vector3 scale{4.0f, 0.5f, 1.5f};
    for (const Quaternion& r : rotations) {
        RenderBatches batches;
        Matrix4x4 model = Matrix4x4::TRS({3, 1, 2}, r, scale);
        batches.Add(PrimitiveMesh(PrimitiveType::Box), model, Color::white(), Color::black());
        const auto& normal = batches.batches().front().instances.front().normal;
        // A slanted face of the unit cube: its normal (1, 1, 0) must map to the face's world normal.
        Vector3 a = model.MultiplyVector({0.5f, -0.5f, 0});
        Vector3 b = model.MultiplyVector({0, 0, 1});
        // The line between the two slanted corners and the z direction both lie in the face, so
        // crossing their images gives its world normal without any normal matrix.
        Vector3 faceInWorld = Vector3::Cross(model.MultiplyVector({-0.5f, 0.5f, 0}) - a, b).normalized();
        Vector3 mapped = Column(normal, Vector3{1, 1, 0}).normalized();
        // The sign of a cross product depends on the order of its edges, so only the line of the
        // normal is compared.
        EXPECT_NEAR(std::abs(Vector3::Dot(mapped, faceInWorld)), 1.0f, 1e-4f);
    }
}

TEST(RenderBatchesTest, RenderersSharingAMeshShareABatchWhateverTheirColour) {
    RenderBatches batches;
    batches.Add(PrimitiveMesh(PrimitiveType::Box), {}, Color::red(), Color::black());
    batches.Add(PrimitiveMesh(PrimitiveType::Sphere), {}, Color::red(), Color::black());
    batches.Add(PrimitiveMesh(PrimitiveType::Box), {}, Color::blue(), Color::black());
    ASSERT_EQ(batches.batches().size(), 2u);
    EXPECT_EQ(batches.batches()[0].instances.size(), 2u);
    // Instances keep the order of Add within their batch, so index 1 is the blue box although a
    // sphere was added in between.
    EXPECT_EQ(batches.batches()[0].instances[1].color[2], 1.0f);

    // A mesh unused for a frame leaves; the rest start empty again.
    batches.Clear();
    // Only the sphere's batch is filled again, so the second Clear finds the box's batch unused
    // and removes it.
    batches.Add(PrimitiveMesh(PrimitiveType::Sphere), {}, Color::red(), Color::black());
    batches.Clear();
    ASSERT_EQ(batches.batches().size(), 1u);
    EXPECT_EQ(batches.batches()[0].mesh, PrimitiveMesh(PrimitiveType::Sphere));
    EXPECT_TRUE(batches.batches()[0].instances.empty());
}

}  // namespace
}  // namespace rp
