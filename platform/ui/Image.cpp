/*
 * Draws a shape cut to its fill amount, or a whole icon, and works out the opacity at a point.
 * HitTest starts with the base rect test and, when a threshold is set, turns the pointer into a
 * fraction of the rect and asks AlphaAt. For curved shapes AlphaAt measures with the same shape
 * kinds that BuildMesh hands to the mesh.
 */
#include "platform/ui/Image.h"

#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiShape.h"

namespace rp {

namespace {

ShapeKind KindOf(ImageShape s) {
    switch (s) {
        case ImageShape::RoundedRectangle:
            return ShapeKind::RoundedRect;
        case ImageShape::Circle:
            return ShapeKind::Ellipse;
        case ImageShape::Ring:
            return ShapeKind::Ring;
        case ImageShape::Rectangle:
        case ImageShape::Icon:
            break;
    }
    // Both callers deal with icons before asking for a kind, so of these two only Rectangle gets
    // here.
    return ShapeKind::Solid;
}

}  // namespace

bool Image::InsideFill(Vector2 n) const {
    float f = Mathf::Clamp01(fillAmount);
    float along = fillMethod == FillMethod::Horizontal ? n.x : n.y;
    // Measures from the far edge instead: with a fill of 0.3, x = 0.8 becomes 0.2 and is shown,
    // while 0.6 becomes 0.4 and is not.
    if (fillFromEnd) along = 1.0f - along;
    return along <= f;
}

float Image::AlphaAt(Vector2 n) const {
    if (n.x < 0 || n.x > 1 || n.y < 0 || n.y > 1 || !InsideFill(n)) return 0.0f;
    float a = drawColor().a;
    if (shape == ImageShape::Icon) return IconContains(icon, n) ? a : 0.0f;
    if (shape == ImageShape::Rectangle) return a;
    const RectTransform* rt = rectTransform();
    if (!rt) return 0.0f;
    Vector2 sz = rt->size();
    Vector2 half = sz * 0.5f;
    // Relative to the centre and in unscaled canvas units, to match the corner radius and ring
    // thickness.
    Vector2 p{(n.x - 0.5f) * sz.x, (n.y - 0.5f) * sz.y};
    return ShapeDistance(KindOf(shape), p, half, cornerRadius, ringThickness) <= 0.0f ? a : 0.0f;
}

bool Image::HitTest(Vector2 screenPixels) const {
    if (!Graphic::HitTest(screenPixels)) return false;
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    const RectTransform* rt = rectTransform();
    return AlphaAt(rt->ScreenToNormalized(screenPixels)) >= alphaHitTestMinimumThreshold;
}

void Image::BuildMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect px = rt->pixelRect();
    Color c = drawColor();
    float f = Mathf::Clamp01(fillAmount);
    // Must come before the icon branch, which ignores the amount and would draw an empty icon
    // whole.
    if (f <= 0.0f) return;

    if (shape == ImageShape::Icon) {
        // Icons are small; clipping their paths to a fill is not worth it, so they show whole.
        for (const auto& poly : IconPolygons(icon)) {
            auto at = [&](Vector2 v) { return Vector2{px.x + v.x * px.width, px.y + v.y * px.height}; };
            // A fan from the first corner, valid because the polygons are convex; four corners
            // give two triangles.
            for (std::size_t i = 1; i + 1 < poly.size(); ++i)
                mesh.AddTriangle(at(poly[0]), at(poly[i]), at(poly[i + 1]), c);
        }
        return;
    }
    Rect visible = px;
    if (fillMethod == FillMethod::Horizontal) {
        visible.width = px.width * f;
        if (fillFromEnd) visible.x = px.xMax() - visible.width;
    } else {
        visible.height = px.height * f;
        if (fillFromEnd) visible.y = px.yMax() - visible.height;
    }
    // Pixels per canvas unit with the widget's scale included: a 100-unit width drawn 200 pixels
    // wide gives 2, so a radius of 12 becomes 24.
    float scale = px.width != 0 && rt->size().x != 0 ? px.width / rt->size().x : mesh.pixelsPerUnit;
    mesh.AddShape(px, visible, KindOf(shape), cornerRadius * scale, ringThickness * scale, c);
}

}  // namespace rp
