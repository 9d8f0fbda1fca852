#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace rp {

/// What a collider's shape is, in the collider's local space and before its transform's scale:
/// what the physics service builds from, and what the navigation builder reads.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule, Mesh, Wheel };
    Kind kind = Kind::Box;
    Vector3 center;                                  ///< local offset of the shape, metres
    Vector3 size{1, 1, 1};                           ///< box edge lengths, metres
    float radius = 0.5f;                             ///< sphere, capsule and wheel radius, metres
    float height = 2.0f;                             ///< capsule length including both caps, metres
    int axis = 1;                                    ///< capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vector3>* vertices = nullptr;  ///< mesh only, local space
    const std::vector<int>* indices = nullptr;       ///< mesh only, three per triangle
};

}  // namespace rp
