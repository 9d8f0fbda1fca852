#pragma once

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

namespace rp {

/// The six planes of a view volume, each as (normal, distance) with the normal facing inwards.
class Frustum {
public:
    /// The volume that `viewProjection` maps into GL's clip cube.
    static Frustum FromMatrix(const Matrix4x4& viewProjection);

    /// True when the box is at least partly inside (conservative near the corners).
    bool TestBox(const Bounds& box) const;
    bool Contains(const Vector3& point) const;

private:
    struct Plane {
        Vector3 normal;
        float distance = 0.0f;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace rp
