/*
 * Works out a widget's place by walking up its parents on each request; frames are not stored, so
 * a changed anchor or scale counts from the next call. ComputeFrame and FrameOf call each other up
 * the hierarchy until an object with a Canvas supplies the root rect. A frame keeps the unscaled
 * rect apart from the origin and scale that map it to canvas units. canvasRect applies those two,
 * and pixelRect then multiplies by the canvas's scale factor.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace rp {

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Vector3 local = transform().localPosition();
    // Keeps z, which the two-dimensional layout does not use.
    transform().SetLocalPosition({p.x, p.y, local.z});
}

void RectTransform::SetScreenPosition(Vector2 screenPixels) {
    Frame f = ComputeFrame();
    float s = f.canvas ? f.canvas->scaleFactor() : 1.0f;
    // The pivot stays put under the widget's own scale, so only the parents' scale converts a
    // canvas distance into the anchored position's units.
    Vector2 pivotLocal{f.local.x + pivot.x * f.local.width, f.local.y + pivot.y * f.local.height};
    Vector2 pivotCanvas{f.origin.x + f.scale.x * pivotLocal.x, f.origin.y + f.scale.y * pivotLocal.y};
    const Vector3& ls = transform().localScale();
    float parentX = ls.x != 0.0f ? f.scale.x / ls.x : 0.0f;
    float parentY = ls.y != 0.0f ? f.scale.y / ls.y : 0.0f;
    // A zero scale cannot be undone by division, so the widget stays where it is.
    if (parentX == 0.0f || parentY == 0.0f || s <= 0.0f) return;
    // With a scale factor of 2, a pivot at canvas x 100 and a target of 300 pixels, the gap is 150
    // - 100 = 50 units; under a parent scale of 0.5 the anchored position must move by 100.
    Vector2 delta{(screenPixels.x / s - pivotCanvas.x) / parentX, (screenPixels.y / s - pivotCanvas.y) / parentY};
    SetAnchoredPosition(anchoredPosition() + delta);
}

void RectTransform::SetAnchor(Vector2 anchor, Vector2 sizeUnits, Vector2 position) {
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = sizeUnits;
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // The anchor box is the whole parent, so margins shrink it. In a parent 200 wide, margins of
    // 10 left and 30 right give a width of 160 and an offset of -10, which spans 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

RectTransform::Frame RectTransform::FrameOf(const SceneObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->ComputeFrame();
    if (auto* c = object.GetComponent<Canvas>()) return {c->rootRect(), {}, {1, 1}, c};
    // An object with neither component takes no part in layout; its children use the frame of the
    // nearest ancestor that has one.
    if (const Transform* parent = object.transform().parent()) return FrameOf(parent->gameObject());
    return {};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    // A canvas's own rect transform is the root rect, whatever its fields say.
    if (auto* c = GetComponent<Canvas>()) return {c->rootRect(), {}, {1, 1}, c};
    Frame parent;
    if (const Transform* p = transform().parent()) parent = FrameOf(p->gameObject());
    const Rect& pr = parent.local;
    Vector2 boxMin{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vector2 boxMax{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    // Equal anchors make an empty box, leaving sizeDelta as the full size; anchors set apart make
    // the size follow the parent.
    Vector2 sz = (boxMax - boxMin) + sizeDelta;
    Vector2 pivotPos{boxMin.x + (boxMax.x - boxMin.x) * pivot.x, boxMin.y + (boxMax.y - boxMin.y) * pivot.y};
    pivotPos += anchoredPosition();

    const Vector3& ls = transform().localScale();
    Frame f;
    f.canvas = parent.canvas;
    f.local = {pivotPos.x - pivot.x * sz.x, pivotPos.y - pivot.y * sz.y, sz.x, sz.y};
    // The own scale grows the rect about its pivot; it compounds with the parents' scales.
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    // Chosen so that the pivot maps to the same canvas point whatever the own scale: with an
    // unscaled parent at origin 0, a pivot at 100 and a scale of 2, the origin is -100, and -100 +
    // 2 * 100 is 100 again.
    f.origin = {parent.origin.x + parent.scale.x * pivotPos.x * (1.0f - ls.x),
                parent.origin.y + parent.scale.y * pivotPos.y * (1.0f - ls.y)};
    return f;
}

Vector2 RectTransform::size() const {
    Rect r = ComputeFrame().local;
    return {r.width, r.height};
}

Rect RectTransform::canvasRect() const { return CanvasRectOf(ComputeFrame()); }

Rect RectTransform::CanvasRectOf(const Frame& f) {
    Rect r{f.origin.x + f.scale.x * f.local.x, f.origin.y + f.scale.y * f.local.y, f.scale.x * f.local.width,
           f.scale.y * f.local.height};
    // A negative scale mirrors the rect; keep it well-formed for hit tests.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

Canvas* RectTransform::canvas() const { return ComputeFrame().canvas; }

Rect RectTransform::pixelRect() const {
    Frame f = ComputeFrame();
    Rect r = CanvasRectOf(f);
    float s = f.canvas ? f.canvas->scaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vector2 RectTransform::ScreenToNormalized(Vector2 screenPixels) const {
    Rect r = pixelRect();
    // Not clamped: points outside the rect give values below 0 or above 1, and a rect without
    // width or height gives 0 on that axis.
    return {r.width != 0 ? (screenPixels.x - r.x) / r.width : 0.0f,
            r.height != 0 ? (screenPixels.y - r.y) / r.height : 0.0f};
}

}  // namespace rp
