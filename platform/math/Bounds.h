#pragma once

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace rp {

/// An axis-aligned box in world or mesh space, in metres.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size along each axis

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) { return Bounds((min + max) * 0.5f, max - min); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool Contains(const Vector3& p) const {
        Vector3 d = p - center;
        return std::abs(d.x) <= extents.x && std::abs(d.y) <= extents.y && std::abs(d.z) <= extents.z;
    }
    void Encapsulate(const Vector3& p) { *this = FromMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }

    /// The box around this one after `m` (rotation, scale, translation) has moved it.
    Bounds Transformed(const Matrix4x4& m) const {
        Vector3 c = m.MultiplyPoint3x4(center);
        Vector3 e;
        for (int row = 0; row < 3; ++row) {
            e[row] =
                std::abs(m(row, 0)) * extents.x + std::abs(m(row, 1)) * extents.y + std::abs(m(row, 2)) * extents.z;
        }
        Bounds out;
        out.center = c;
        out.extents = e;
        return out;
    }
};

}  // namespace rp
