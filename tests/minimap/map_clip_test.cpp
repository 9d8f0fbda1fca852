#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "packages/minimap/MapClip.h"

namespace rp {
namespace {

float Area(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice * 0.5f;
}

std::vector<Vector2> Square(Vector2 min, Vector2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

// A map of radius 100 around (300, 200).
TEST(MapClip, PiecesKeepWhatLiesInsideTheRoundMap) {
    const Vector2 c{300, 200};
    const float r = 100.0f;
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* name;
        std::vector<Vector2> polygon;
        float area;  // of the part inside the circle
    } cases[] = {
        {"inside", Square({280, 180}, {320, 220}), 1600.0f},
        {"outside", Square({450, 150}, {500, 250}), 0.0f},
        // Its box reaches inside the rim, the triangle itself stays outside.
        {"outside beside the rim", {{370, 290}, {420, 240}, {420, 290}}, 0.0f},
        {"covering", Square({0, 0}, {600, 400}), pi * r * r},
        {"right half", Square({300, 0}, {600, 400}), pi * r * r * 0.5f},
        {"a corner across the rim", Square({350, 250}, {500, 400}), 787.87f},
        {"a sliver along the top", Square({200, 290}, {400, 310}), 587.26f},
    };
    std::vector<Vector2> out, scratch;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ClipToMap(k.polygon, c, r, out, scratch);
        // The rim polygon loses under 0.2 % of the disc, a thin band along the arc.
        EXPECT_NEAR(Area(out), k.area, std::max(k.area * 0.002f, k.area > 0.0f ? 8.0f : 1e-2f));
        for (Vector2 p : out) EXPECT_LE(Vector2::Distance(p, c), r + 1e-3f);
    }
}

}  // namespace
}  // namespace rp
