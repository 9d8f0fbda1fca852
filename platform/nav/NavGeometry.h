#pragma once

#include <limits>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace rp {

/// A prism over a convex footprint that decides what the ground within it is. With area 0 it is a
/// solid block's inside: nothing there is walked, so the ground enclosed by a building's walls does
/// not become a floor nobody can reach. With another area the ground there becomes that area
/// (NavMeshSettings::areaCosts); where such volumes overlap, the higher area wins.
struct NavVolume {
    std::vector<Vector3> footprint;  ///< convex outline seen from above (x and z), metres
    float ymin = 0.0f;               ///< metres
    float ymax = 0.0f;
    int area = 0;
};

/// Triangles in world space that shape the navigation mesh. Faces that look up (counter-clockwise
/// seen from above, by the cross product of their first two edges) can be walked when flat enough;
/// everything else only blocks.
struct NavGeometry {
    std::vector<Vector3> vertices;  ///< metres, world space
    std::vector<int> indices;       ///< three per triangle
    /// Per triangle, whether it may be walked on; empty means every triangle may be.
    std::vector<bool> walkable;
    /// Insides of solid blocks, cleared after the triangles are voxelised.
    std::vector<NavVolume> volumes;

    /// Adds the six faces of a box given in the local space of `toWorld`, wound outward. A face that
    /// looks up but lies wholly higher than `walkableTopHeight` metres above the box's lowest corner
    /// only blocks: a building's roof, never a ramp's slope or a kerb's top. A box with such a roof
    /// also adds its inside as a volume.
    void AddBox(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size,
                float walkableTopHeight = std::numeric_limits<float>::infinity());
    /// Makes the ground inside a box given in the local space of `toWorld` area `area` (1 to
    /// NavMeshSettings::kDefaultArea, other ids mark nothing); it adds no triangles of its own.
    void MarkArea(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size, int area);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

private:
    static NavVolume Hull(const Vector3* corners, int area);
};

}  // namespace rp
