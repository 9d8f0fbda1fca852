/*
 * Turns a projected point into an indicator position: LensPoint prepares the projection, then
 * Tracker or Highlighter clamps it and picks a side edge for points behind the camera.
 */
#include "missions/IndicatorPlacement.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Rect.h"
#include "platform/render/Camera.h"

namespace rp::IndicatorPlacement {

namespace {

Vector2 Clamped(const Vector3& s, const IndicatorMargins& m) {
    // A point exactly in the eye's plane projects to infinity; the margins still hold it.
    float x = std::isfinite(s.x) ? s.x : m.xMax;
    float y = std::isfinite(s.y) ? s.y : m.yMax;
    // The inner max keeps the bounds ordered, as std::clamp requires: with xMin 140 and xMax 60,
    // both become 140.
    return {std::clamp(x, m.xMin, std::max(m.xMin, m.xMax)), std::clamp(y, m.yMin, std::max(m.yMin, m.yMax))};
}

}  // namespace

Vector3 LensPoint(const Camera& camera, const Vector3& world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    if (s.z >= 0.0f) return s;
    Rect r = camera.pixelRect();
    Vector2 c = r.center();
    // With the centre at x 960, a point at 1200 comes out at 720.
    return {2.0f * c.x - s.x, 2.0f * c.y - s.y, s.z};
}

Vector2 Tracker(const Vector3& lensPoint, const IndicatorMargins& m, bool inFront) {
    Vector2 p = Clamped(lensPoint, m);
    if (!inFront) p.x = p.x > m.xMax * 0.5f ? m.xMin : m.xMax;
    return p;
}

Vector2 Highlighter(const Vector3& lensPoint, const IndicatorMargins& m, bool inFront) {
    Vector2 p = Clamped(lensPoint, m);
    // With xMax 1780, a clamped x of 1200 goes to the right edge here, while Tracker sends it
    // left.
    if (!inFront) p.x = p.x >= m.xMax ? m.xMin : m.xMax;
    return p;
}

}  // namespace rp::IndicatorPlacement
