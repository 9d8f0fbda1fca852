#pragma once

#include "platform/math/Vector2.h"

namespace rp {

/// Shapes the UI shader draws from a quad's own coordinates; the values are shared with it.
enum class ShapeKind : int {
    Solid = 0,
    RoundedRect = 1,
    Ellipse = 2,
    Ring = 3,
    GlyphRegular = 4,
    GlyphBold = 5,
    Texture = 6,  ///< a picture a camera drew, sampled over the quad
};

/// Signed distance from `p` (relative to the rect's centre) to the edge of the shape filling a rect
/// of half size `half`: negative inside. `radius` is the corner radius of a rounded rect and
/// `thickness` the width of a ring, in the same units as `p`. The UI shader evaluates the same
/// formulas, so what a hit test calls inside is what the player sees filled.
float ShapeDistance(ShapeKind kind, Vector2 p, Vector2 half, float radius, float thickness);

}  // namespace rp
