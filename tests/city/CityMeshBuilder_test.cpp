#include <gtest/gtest.h>

#include "content/city/CityMeshBuilder.h"
#include "platform/render/Mesh.h"

namespace rp {
namespace {

// The renderer culls back faces, so a triangle wound the wrong way vanishes from view.
void ExpectFacesTurnOutwards(const Mesh& mesh) {
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    const auto& idx = mesh.indices();
    ASSERT_EQ(idx.size() % 3, 0u);
    for (std::size_t t = 0; t < idx.size(); t += 3) {
        const Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
        EXPECT_GT(Vector3::Dot(face, n[idx[t]]), 0.0f) << "triangle " << t / 3;
    }
}

TEST(CityMeshBuilder, EveryShapeFacesOutwardsAndBlocksHaveNoUnderside) {
    CityMeshBuilder b;
    b.AddPatch({0, 0, 4, 2}, 0.0f, Color::grey());
    b.AddBlock({10, 10, 14, 13}, 0.0f, 5.0f, Color::red());
    b.AddWalls({20, 20, 22, 22}, 1.0f, 2.0f, Color::blue());
    b.AddBox({0, 3, 0}, Quaternion::Euler(-12.0f, 90.0f, 0.0f), {4, 0.3f, 8}, Color::yellow());
    // One quad, five sides of a block, four walls, six box faces, four corners each.
    EXPECT_EQ(b.vertexCount(), 4 * (1 + 5 + 4 + 6));
    const auto mesh = b.Build("test");
    ASSERT_FALSE(mesh->empty());
    ExpectFacesTurnOutwards(*mesh);
    int downward = 0;
    for (const Vector3& n : mesh->normals()) downward += n.y < -0.9f ? 1 : 0;
    EXPECT_EQ(downward, 4) << "only the free-standing box shows its underside";
    EXPECT_FLOAT_EQ(mesh->bounds().max().y, 5.0f);
}

TEST(CityMeshBuilder, EmptyOrInvertedPiecesAddNothing) {
    CityMeshBuilder b;
    b.AddPatch({5, 5, 5, 9}, 0.0f, Color::grey());
    b.AddBlock({0, 0, 1, 1}, 3.0f, 3.0f, Color::grey());
    b.AddWalls({0, 0, -1, 1}, 0.0f, 1.0f, Color::grey());
    EXPECT_TRUE(b.empty());
}

}  // namespace
}  // namespace rp
