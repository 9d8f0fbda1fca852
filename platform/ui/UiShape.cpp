#include "platform/ui/UiShape.h"

#include <algorithm>
#include <cmath>

namespace rp {

namespace {

float RoundedBox(Vector2 p, Vector2 half, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Vector2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
    Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Not an exact ellipse distance, but exact for circles and close enough at the edge to
// anti-alias and hit-test an ellipse; the shader uses the same approximation.
float Ellipse(Vector2 p, Vector2 half) {
    float hx = std::max(half.x, 1e-4f);
    float hy = std::max(half.y, 1e-4f);
    Vector2 n{p.x / hx, p.y / hy};
    return (n.magnitude() - 1.0f) * std::min(hx, hy);
}

}  // namespace

float ShapeDistance(ShapeKind kind, Vector2 p, Vector2 half, float radius, float thickness) {
    switch (kind) {
        case ShapeKind::RoundedRect:
            return RoundedBox(p, half, radius);
        case ShapeKind::Ellipse:
            return Ellipse(p, half);
        case ShapeKind::Ring: {
            float t = std::max(thickness, 0.0f) * 0.5f;
            return std::fabs(Ellipse(p, half) + t) - t;
        }
        case ShapeKind::Solid:
        case ShapeKind::GlyphRegular:
        case ShapeKind::GlyphBold:
        case ShapeKind::Texture:
            return RoundedBox(p, half, 0.0f);
    }
    return RoundedBox(p, half, 0.0f);
}

}  // namespace rp
