#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rp {

class Camera;

/// Where an on-screen objective indicator may sit, in pixels from the bottom-left corner.
struct IndicatorMargins {
    float xMin = 0.0f;
    float yMin = 0.0f;
    float xMax = 0.0f;
    float yMax = 0.0f;
};

namespace IndicatorPlacement {

/// `world` as the camera's lens sees it, in screen pixels with z the depth in front of the eye.
/// A point behind the eye comes out mirrored through the screen's centre, as a perspective
/// projection puts it, which is what the edge rules below expect (the camera's own
/// WorldToScreenPoint keeps such a point on its side).
Vector3 LensPoint(const Camera& camera, const Vector3& world);

/// The tracker's indicator: over the objective while it is in front of the camera, clamped to
/// the margins; behind the camera it goes to the side edge away from its mirrored projection,
/// which is the side the objective lies on.
Vector2 Tracker(const Vector3& lensPoint, const IndicatorMargins& m, bool inFront);

/// The checkpoint highlighter's indicator: clamped the same way; behind the camera it goes to
/// the left edge only when its projection was clamped to the right one, else to the right edge.
Vector2 Highlighter(const Vector3& lensPoint, const IndicatorMargins& m, bool inFront);

}  // namespace IndicatorPlacement
}  // namespace rp
