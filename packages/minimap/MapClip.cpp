#include "packages/minimap/MapClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace rp {

namespace {

// Unit directions of the rim polygon's corners, counter-clockwise from east.
const std::array<Vector2, kRimSides>& RimCorners() {
    static const std::array<Vector2, kRimSides> corners = [] {
        std::array<Vector2, kRimSides> c{};
        for (int i = 0; i < kRimSides; ++i) {
            float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kRimSides;
            c[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return c;
    }();
    return corners;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void ClipToMap(std::span<const Vector2> polygon, Vector2 centre, float radius, std::vector<Vector2>& out,
               std::vector<Vector2>& scratch) {
    out.clear();
    if (polygon.size() < 3 || radius <= 0.0f) return;
    // Most pieces of a city map lie wholly inside or wholly outside: only those across the rim
    // pay for the clip. The rim polygon's edges come no closer to the centre than `apothem`.
    const float apothem = radius * std::cos(std::numbers::pi_v<float> / kRimSides);
    bool allInside = true;
    Vector2 lo = polygon[0], hi = polygon[0];
    for (Vector2 p : polygon) {
        if ((p - centre).sqrMagnitude() > apothem * apothem) allInside = false;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (allInside) {
        out.assign(polygon.begin(), polygon.end());
        return;
    }
    // The box's nearest point to the centre beyond the radius: nothing of it can show.
    Vector2 nearest{std::clamp(centre.x, lo.x, hi.x), std::clamp(centre.y, lo.y, hi.y)};
    if ((nearest - centre).sqrMagnitude() >= radius * radius) return;

    const auto& corners = RimCorners();
    // A piece under the whole map (the ground) is the rim polygon itself.
    bool covers = true;
    for (std::size_t j = 0; j < polygon.size() && covers; ++j) {
        Vector2 p = polygon[j];
        Vector2 edge = polygon[(j + 1) % polygon.size()] - p;
        float length = edge.magnitude();
        covers = length > 0.0f && Cross(edge, centre - p) / length >= radius;
    }
    if (covers) {
        for (Vector2 c : corners) out.push_back(centre + c * radius);
        return;
    }

    // Sutherland-Hodgman against the rim edges the piece reaches past.
    scratch.assign(polygon.begin(), polygon.end());
    for (int i = 0; i < kRimSides && !scratch.empty(); ++i) {
        Vector2 a = centre + corners[static_cast<std::size_t>(i)] * radius;
        Vector2 b = centre + corners[static_cast<std::size_t>((i + 1) % kRimSides)] * radius;
        Vector2 edge = b - a;
        bool crosses = false;
        for (Vector2 p : scratch) crosses = crosses || Cross(edge, p - a) < 0.0f;
        if (!crosses) continue;
        out.clear();
        for (std::size_t j = 0; j < scratch.size(); ++j) {
            Vector2 p = scratch[j];
            Vector2 q = scratch[(j + 1) % scratch.size()];
            float sp = Cross(edge, p - a);
            float sq = Cross(edge, q - a);
            if (sp >= 0.0f) out.push_back(p);
            if ((sp >= 0.0f) != (sq >= 0.0f)) out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        scratch.swap(out);
    }
    out.swap(scratch);
    if (out.size() < 3) out.clear();
}

}  // namespace rp
