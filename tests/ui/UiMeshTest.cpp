/*
 * Checks the vertices that Image::BuildMesh produces and the order in which a canvas lists its
 * graphics. Each test places widgets on a canvas and steps the world once before it builds a mesh
 * or reads the list itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiMesh.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiFixture.h"

namespace rp::test {
namespace {

float MinX(const UiMesh& m) {
    // The mesh must have vertices: on an empty one min_element returns end(), which may not be
    // dereferenced.
    return std::min_element(m.vertices.begin(), m.vertices.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
}
float MaxX(const UiMesh& m) {
    return std::max_element(m.vertices.begin(), m.vertices.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
}

TEST(UiMeshBuilding, PartlyFilledBarCutsItsQuadButKeepsItsShape) {
    TestWorld world;
    Canvas& canvas = MakeCanvas(960, 540);  // half a pixel per unit
    SceneObject& bar = MakeWidget("Bar", canvas.transform(), 100, 100, 400, 40);
    auto& img = bar.AddComponent<Image>();
    img.shape = ImageShape::RoundedRectangle;
    img.cornerRadius = 10;
    img.fillAmount = 0.25f;
    world.Step();

    UiMesh mesh;
    img.BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // 50..250 px wide in full; a quarter shows, plus the anti-aliasing pixel at the rounded left end.
    EXPECT_FLOAT_EQ(MinX(mesh), 49.0f);
    // At half a pixel per unit the bar starts at 50 and is 200 pixels wide. A quarter of that is
    // 50, so the cut falls at 100, with no anti-aliasing pixel added there.
    EXPECT_FLOAT_EQ(MaxX(mesh), 100.0f);
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_FLOAT_EQ(v.hx, 100.0f);        // the shape is still the whole bar
        EXPECT_FLOAT_EQ(v.radius, 5.0f);      // corner radius in pixels
        EXPECT_FLOAT_EQ(v.lx, v.x - 150.0f);  // measured from the whole bar's centre
    }

    img.fillFromEnd = true;
    mesh.Clear();
    img.BuildMesh(mesh);
    // Filled from the other end, the visible quarter runs from 200 to 250, and the extra pixel
    // moves to the right end.
    EXPECT_FLOAT_EQ(MinX(mesh), 200.0f);
    EXPECT_FLOAT_EQ(MaxX(mesh), 251.0f);

    img.fillAmount = 0.0f;
    mesh.Clear();
    img.BuildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST(UiMeshBuilding, GroupAlphaAndTintReachTheVertices) {
    TestWorld world;
    Canvas& canvas = MakeCanvas();
    SceneObject& panel = MakeWidget("Panel", canvas.transform(), 0, 0, 100, 100);
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    SceneObject& child = MakeWidget("Child", panel.transform(), 0, 0, 10, 10);
    auto& img = child.AddComponent<Image>();
    img.color = {1, 1, 1, 1};
    img.SetTint({1, 0, 0, 1});
    world.Step();

    UiMesh mesh;
    img.BuildMesh(mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    // Image colour times tint gives opaque red, and the group above halves the alpha: 1 x 1 x 0.5.
    EXPECT_EQ(mesh.vertices[0].rgba, UiMesh::Pack({1, 0, 0, 0.5f}));
    panel.GetComponent<CanvasGroup>()->alpha = 0.0f;  // fully faded: nothing to draw
    mesh.Clear();
    img.BuildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST(UiMeshBuilding, DrawOrderFollowsTheHierarchy) {
    TestWorld world;
    Canvas& canvas = MakeCanvas();
    SceneObject& a = MakeWidget("A", canvas.transform(), 0, 0, 10, 10);
    SceneObject& a1 = MakeWidget("A1", a.transform(), 0, 0, 10, 10);
    SceneObject& b = MakeWidget("B", canvas.transform(), 0, 0, 10, 10);
    for (SceneObject* o : {&a, &a1, &b}) o->AddComponent<Image>();
    SceneObject& nested = MakeWidget("Nested", b.transform(), 0, 0, 10, 10);
    nested.AddComponent<Canvas>();
    nested.AddComponent<Image>();  // drawn by its own canvas, not this one
    world.Step();

    // Asks the canvas afresh on each call, so the second check sees the changes made without
    // another Step.
    auto names = [&] {
        std::vector<std::string> out;
        for (Graphic* g : canvas.GraphicsInDrawOrder()) out.push_back(g->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "A1", "B"}));
    // B moves ahead of A, and the inactive A1 drops out while its parent stays.
    b.transform().SetAsFirstSibling();
    a1.SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace rp::test
