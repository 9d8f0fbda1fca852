#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace rp {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A route over the navigation mesh: straight legs between corners, start first, end last.
struct NavMeshPath {
    std::vector<Vector3> corners;
    /// Partial: the last corner is the nearest reachable point to the wanted end.
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    /// Metres along the corners.
    float length() const {
        float d = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
        return d;
    }
};

}  // namespace rp
