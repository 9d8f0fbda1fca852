#pragma once

#include "platform/math/Vector3.h"

namespace rp {

/// Answer of a point query on the navigation mesh.
struct NavMeshHit {
    Vector3 position;       ///< the point found on the mesh
    float distance = 0.0f;  ///< metres from the query point
    bool hit = false;
};

}  // namespace rp
