/*
 * Takes the planes of a view volume from a matrix and tests boxes and points by their signed
 * distance to them.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace rp {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Each clip-cube face is a sum or difference of the matrix's last row with one other row.
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        // Even i takes the lower face of an axis, odd i the upper: i = 3 is row 3 minus row 1, the
        // top.
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        Vector3 n{m(3, 0) + sign * m(row, 0), m(3, 1) + sign * m(row, 1), m(3, 2) + sign * m(row, 2)};
        float d = m(3, 3) + sign * m(row, 3);
        float len = n.magnitude();
        // Unit normals make `d` a true distance; a zero normal is left undivided.
        if (len > 0.0f) {
            n /= len;
            d /= len;
        }
        f.planes_[static_cast<std::size_t>(i)] = {n, d};
    }
    return f;
}

bool Frustum::TestBox(const Bounds& box) const {
    for (const Plane& p : planes_) {
        // The box's half-size along the normal: a centre 1.5 outside with a reach of 2 still
        // passes.
        float reach = std::abs(p.normal.x) * box.extents.x + std::abs(p.normal.y) * box.extents.y +
                      std::abs(p.normal.z) * box.extents.z;
        if (Vector3::Dot(p.normal, box.center) + p.distance + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Plane& p : planes_) {
        if (Vector3::Dot(p.normal, point) + p.distance < 0.0f) return false;
    }
    return true;
}

}  // namespace rp
