/*
 * Builds icons from convex polygons in the unit square and tests points against them. IconPolygons
 * assembles boxes, slanted bars and an upward arrow, and turns that arrow for the other three
 * directions. IconContains walks the same polygons, so the point test agrees with the outlines
 * handed out for drawing. A new polygon must be convex and counter-clockwise, because the test
 * expects the inside to lie left of each edge.
 */
#include "platform/ui/Icon.h"

#include <cmath>

namespace rp {

namespace {

using Polygon = std::vector<Vector2>;

// Corners run counter-clockwise only while x0 < x1 and y0 < y1; swapping one pair reverses the
// winding and ConvexContains then rejects the inside.
Polygon Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A bar of width `w` from a to b, as a quad.
Polygon Bar(Vector2 a, Vector2 b, float w) {
    Vector2 d = (b - a).normalized();
    // The direction turned a quarter left, half the width long. From (0,0) to (1,0) with w 0.2, n
    // is (0, 0.1) and the corners are (0,-0.1), (1,-0.1), (1,0.1), (0,0.1), again
    // counter-clockwise.
    Vector2 n{-d.y * w * 0.5f, d.x * w * 0.5f};
    return {a - n, b - n, b + n, a + n};
}

Polygon Rotated(const Polygon& p, int quarterTurns) {
    Polygon out;
    for (Vector2 v : p) {
        Vector2 c = v - Vector2{0.5f, 0.5f};
        // One counter-clockwise quarter turn about the centre: the arrow's tip (0.5, 0.9) is (0,
        // 0.4) from the centre, becomes (-0.4, 0) and lands at (0.1, 0.5). Turning keeps the
        // winding.
        for (int i = 0; i < quarterTurns; ++i) c = {-c.y, c.x};
        out.push_back(c + Vector2{0.5f, 0.5f});
    }
    return out;
}

std::vector<Polygon> ArrowUp() {
    // The shaft ends at 0.46, just above the head's base at 0.45, so no gap shows between them.
    return {{{0.5f, 0.9f}, {0.1f, 0.45f}, {0.9f, 0.45f}}, Box(0.38f, 0.1f, 0.62f, 0.46f)};
}

bool ConvexContains(const Polygon& poly, Vector2 p) {
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A point exactly on an edge gives zero and counts as inside.
        if (cross < 0.0f) return false;
    }
    return true;
}

}  // namespace

std::vector<std::vector<Vector2>> IconPolygons(Icon icon) {
    switch (icon) {
        case Icon::Play:
            return {{{0.2f, 0.1f}, {0.9f, 0.5f}, {0.2f, 0.9f}}};
        case Icon::Pause:
            return {Box(0.2f, 0.1f, 0.42f, 0.9f), Box(0.58f, 0.1f, 0.8f, 0.9f)};
        case Icon::Cross:
            return {Bar({0.15f, 0.15f}, {0.85f, 0.85f}, 0.18f), Bar({0.85f, 0.15f}, {0.15f, 0.85f}, 0.18f)};
        case Icon::Plus:
            return {Box(0.4f, 0.1f, 0.6f, 0.9f), Box(0.1f, 0.4f, 0.9f, 0.6f)};
        case Icon::Check:
            return {Bar({0.12f, 0.52f}, {0.4f, 0.22f}, 0.18f), Bar({0.34f, 0.2f}, {0.9f, 0.82f}, 0.18f)};
        case Icon::ArrowUp:
            return ArrowUp();
        case Icon::Fist:
            return {Box(0.2f, 0.56f, 0.35f, 0.82f),  Box(0.36f, 0.58f, 0.5f, 0.87f),
                    Box(0.51f, 0.58f, 0.65f, 0.86f), Box(0.66f, 0.56f, 0.8f, 0.8f),
                    Box(0.2f, 0.3f, 0.8f, 0.57f),    Bar({0.22f, 0.52f}, {0.6f, 0.44f}, 0.12f),
                    Box(0.32f, 0.1f, 0.7f, 0.31f)};
        case Icon::Pistol:
            return {Box(0.15f, 0.58f, 0.88f, 0.76f), Bar({0.24f, 0.6f}, {0.16f, 0.24f}, 0.17f),
                    Bar({0.38f, 0.58f}, {0.46f, 0.46f}, 0.05f)};
        case Icon::Rifle:
            return {Box(0.26f, 0.5f, 0.72f, 0.62f), Box(0.72f, 0.54f, 0.96f, 0.58f),
                    Bar({0.28f, 0.56f}, {0.04f, 0.44f}, 0.12f), Bar({0.44f, 0.5f}, {0.4f, 0.32f}, 0.07f),
                    Bar({0.56f, 0.5f}, {0.6f, 0.3f}, 0.07f)};
        case Icon::Shotgun:
            return {Box(0.3f, 0.52f, 0.96f, 0.6f), Box(0.48f, 0.44f, 0.76f, 0.52f),
                    Bar({0.32f, 0.56f}, {0.04f, 0.42f}, 0.13f)};
        case Icon::HeavyGun:
            return {Box(0.22f, 0.46f, 0.7f, 0.66f),
                    Box(0.7f, 0.52f, 0.97f, 0.6f),
                    Bar({0.24f, 0.56f}, {0.03f, 0.46f}, 0.14f),
                    Box(0.4f, 0.3f, 0.56f, 0.46f),
                    Bar({0.78f, 0.52f}, {0.72f, 0.32f}, 0.03f),
                    Bar({0.78f, 0.52f}, {0.86f, 0.32f}, 0.03f)};
        case Icon::ArrowLeft:
        case Icon::ArrowDown:
        case Icon::ArrowRight: {
            int turns = icon == Icon::ArrowLeft ? 1 : icon == Icon::ArrowDown ? 2 : 3;
            std::vector<Polygon> out;
            for (const Polygon& p : ArrowUp()) out.push_back(Rotated(p, turns));
            return out;
        }
    }
    return {};
}

bool IconContains(Icon icon, Vector2 p) {
    for (const Polygon& poly : IconPolygons(icon)) {
        if (ConvexContains(poly, p)) return true;
    }
    return false;
}

}  // namespace rp
