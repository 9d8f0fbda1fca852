#pragma once

#include <algorithm>

#include "platform/math/Vector3.h"

namespace rp {

/// An axis-aligned area of the ground plane in metres: x runs east, z runs north. Edges are
/// half-open (min inclusive, max exclusive) so that rectangles sharing an edge never overlap.
struct CityRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;

    constexpr CityRect() = default;
    constexpr CityRect(float minX_, float minZ_, float maxX_, float maxZ_)
        : minX(minX_), minZ(minZ_), maxX(maxX_), maxZ(maxZ_) {}

    constexpr float width() const { return maxX - minX; }
    constexpr float depth() const { return maxZ - minZ; }
    constexpr float area() const { return width() * depth(); }
    constexpr bool empty() const { return maxX <= minX || maxZ <= minZ; }
    /// Centre on the ground at height `y`.
    constexpr Vector3 center(float y = 0.0f) const { return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}; }
    constexpr bool Contains(const Vector3& p) const { return p.x >= minX && p.x < maxX && p.z >= minZ && p.z < maxZ; }
    /// Whether `inner` lies wholly inside this rectangle (shared edges count as inside).
    constexpr bool Encloses(const CityRect& inner) const {
        return inner.minX >= minX && inner.maxX <= maxX && inner.minZ >= minZ && inner.maxZ <= maxZ;
    }
    constexpr bool Overlaps(const CityRect& o) const {
        return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ;
    }
    constexpr CityRect Intersection(const CityRect& o) const {
        return {std::max(minX, o.minX), std::max(minZ, o.minZ), std::min(maxX, o.maxX), std::min(maxZ, o.maxZ)};
    }
    /// Shrinks every side by `d` metres (grows it when `d` is negative).
    constexpr CityRect Inset(float d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
    constexpr bool operator==(const CityRect&) const = default;
};

}  // namespace rp
