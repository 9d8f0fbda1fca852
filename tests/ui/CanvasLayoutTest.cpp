/*
 * Checks the rectangles that widgets get from their anchors, pivots, sizes and scales under
 * canvases of several window sizes. canvasRect answers in canvas units and pixelRect in window
 * pixels, and the canvas's scaleFactor, measured against a 1920x1080 reference, links the two.
 * Rectangles start at their bottom-left corner and y grows upward. The tests change a setting and
 * read the result straight away without stepping the world, so layout has to be current whenever
 * it is asked for.
 */
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"
#include "tests/ui/UiFixture.h"

namespace rp::test {
namespace {

// A failure is reported at these lines and not at the caller, so loops over cases add a
// SCOPED_TRACE.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// A 200x100 widget held 20 units in from the bottom-right corner.
RectTransform& CornerWidget(Canvas& canvas) {
    SceneObject& o = SceneObject::Create("Corner", &canvas.transform());
    auto& rt = o.AddComponent<RectTransform>();
    // Equal anchors shrink to one point, which makes sizeDelta the full size. On the reference
    // canvas the left edge is 1920 - 20 - 200 = 1700.
    rt.anchorMin = rt.anchorMax = {1, 0};
    rt.pivot = {1, 0};
    rt.sizeDelta = {200, 100};
    rt.SetAnchoredPosition({-20, 20});
    return rt;
}

TEST(CanvasLayout, ReferenceLayoutScalesWithTheWindow) {
    TestWorld world;
    // The pixel rectangle is the canvas one times the scale: at 960 wide the scale is 0.5 and x is
    // 1700 * 0.5 = 850.
    struct Case {
        int width, height;
        float scale;
        Rect pixels;
    } cases[] = {
        {1920, 1080, 1.0f, {1700, 20, 200, 100}},
        {960, 540, 0.5f, {850, 10, 100, 50}},
        {3840, 2160, 2.0f, {3400, 40, 400, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Canvas& canvas = MakeCanvas(c.width, c.height);
        RectTransform& rt = CornerWidget(canvas);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f);
        ExpectRect(rt.canvasRect(), 1700, 20, 200, 100);  // canvas units do not change with the window
        ExpectRect(rt.pixelRect(), c.pixels.x, c.pixels.y, c.pixels.width, c.pixels.height);
    }
}

TEST(CanvasLayout, MatchSettingPicksTheSideThatScales) {
    TestWorld world;
    // A window as tall as the reference but only two thirds as wide.
    Canvas& canvas = MakeCanvas(1280, 1080);
    // Match 0 follows the width and 1 the height. Halfway gives the geometric mean, sqrt(0.6667 *
    // 1) = 0.8165, and not the plain average of 0.8333.
    struct Case {
        float match, scale;
    } cases[] = {{0.0f, 1280.0f / 1920.0f}, {1.0f, 1.0f}, {0.5f, 0.81650f}};
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.match;
    }
}

TEST(CanvasLayout, SafeAreaInsetKeepsAnchoredWidgetsClearOfTheNotch) {
    TestWorld world;
    Canvas& canvas = MakeCanvas(960, 540);
    // A notch takes the left 50 pixels and a home bar the bottom 20.
    Screen::SetSize(960, 540, Rect{50, 20, 910, 520});
    RectTransform& corner = CornerWidget(canvas);
    SceneObject& left = SceneObject::Create("Left", &canvas.transform());
    auto& lt = left.AddComponent<RectTransform>();
    lt.anchorMin = lt.anchorMax = {0, 0};
    lt.pivot = {0, 0};
    lt.sizeDelta = {100, 100};
    SceneObject& full = SceneObject::Create("Full", &canvas.transform());
    auto& ft = full.AddComponent<RectTransform>();
    ft.Stretch();

    // The inset moves the anchors but leaves the scale alone: 100 units still make 50 pixels,
    // which is 960 / 1920 of the full window.
    ExpectRect(lt.pixelRect(), 50, 20, 50, 50);
    // Nothing is cut off on the right, so x stays 960 - 10 - 100 = 850, and only y rises by the
    // bottom 20.
    ExpectRect(corner.pixelRect(), 960 - 10 - 100, 20 + 10, 100, 50);
    ExpectRect(ft.pixelRect(), 50, 20, 910, 520);

    // Without the inset the widget returns to the window's own corner at the same size.
    canvas.useSafeArea = false;
    ExpectRect(lt.pixelRect(), 0, 0, 50, 50);
}

TEST(CanvasLayout, ScaleGrowsAboutThePivotAndCompoundsDownTheTree) {
    TestWorld world;
    Canvas& canvas = MakeCanvas();
    SceneObject& panel = MakeWidget("Panel", canvas.transform(), 100, 100, 400, 200);
    panel.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    panel.GetComponent<RectTransform>()->SetAnchoredPosition({300, 200});  // centre at (300, 200)
    SceneObject& child = MakeWidget("Child", panel.transform(), 0, 0, 100, 50);
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});

    // Half of 400x200 is 200x100, and keeping the centre at (300, 200) puts the corner at (300 -
    // 100, 200 - 50).
    ExpectRect(panel.GetComponent<RectTransform>()->canvasRect(), 200, 150, 200, 100);
    // The child sits at its parent's bottom-left corner and shrinks with it.
    ExpectRect(child.GetComponent<RectTransform>()->canvasRect(), 200, 150, 50, 25);
}

// A marker that follows a world point lands with its pivot on the screen pixel asked for,
// whatever the window's scale, its anchors and the scales of the panels above it.
TEST(CanvasLayout, AWidgetPutAtAScreenPointHasItsPivotThere) {
    TestWorld world;
    // The third case has panel and marker scales that cancel out, 0.5 * 2 = 1, so a conversion
    // that uses only one of them misses the target.
    struct Case {
        int width, height;
        Vector2 anchor, pivot;
        float parentScale, ownScale;
    } cases[] = {
        {1920, 1080, {0, 0}, {0.5f, 0.5f}, 1.0f, 1.0f},
        {1280, 720, {1, 1}, {0, 1}, 1.0f, 1.0f},
        {1280, 720, {0.5f, 0.2f}, {0.5f, 0.5f}, 0.5f, 2.0f},
    };
    for (const Case& c : cases) {
        // The sum tells the two 1280 cases apart: 1281 and 1280.5.
        SCOPED_TRACE(c.width + c.parentScale);
        Canvas& canvas = MakeCanvas(c.width, c.height);
        SceneObject& panel = MakeWidget("Panel", canvas.transform(), 100, 60, 600, 400);
        panel.transform().SetLocalScale({c.parentScale, c.parentScale, 1});
        SceneObject& marker = SceneObject::Create("Marker", &panel.transform());
        auto& rt = marker.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = c.anchor;
        rt.pivot = c.pivot;
        rt.sizeDelta = {64, 48};
        marker.transform().SetLocalScale({c.ownScale, c.ownScale, 1});
        // The second target is set from wherever the first left the marker, so the call has to
        // place it absolutely and not add to the old position.
        for (Vector2 target : {Vector2{140, 140}, Vector2{1000, 500}}) {
            rt.SetScreenPosition(target);
            Rect px = rt.pixelRect();
            // The pivot is a fraction of the size, so its pixel is the rectangle's corner plus
            // that fraction of the width or height.
            EXPECT_NEAR(px.x + c.pivot.x * px.width, target.x, 1e-2f);
            EXPECT_NEAR(px.y + c.pivot.y * px.height, target.y, 1e-2f);
        }
    }
}

}  // namespace
}  // namespace rp::test
