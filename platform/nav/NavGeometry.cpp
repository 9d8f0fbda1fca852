/*
 * Turns boxes into world-space triangles and volumes for building the navigation mesh. AddBox
 * appends eight corners, twelve triangles and one walkable flag per triangle, while MarkArea
 * appends only a volume. Both pass their eight transformed corners to Hull, which reduces them to
 * a convex outline from above plus a height range. Vertices, indices and flags are parallel lists
 * that calls only extend, so boxes can be added in any order.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>

#include "platform/nav/NavMeshSettings.h"

namespace rp {

void NavGeometry::AddBox(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size,
                         float walkableTopHeight) {
    // An empty list means every triangle may be walked, so triangles already present need explicit
    // true flags before this box adds its own; otherwise the new flags would land on the wrong
    // triangles.
    if (walkable.empty()) walkable.assign(static_cast<std::size_t>(triangleCount()), true);
    const Vector3 h = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 (binary 101)
        // is +x, -y, +z.
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(toWorld.MultiplyPoint3x4(center + local));
    }
    const Vector3 worldCenter = toWorld.MultiplyPoint3x4(center);
    float bottom = vertices[static_cast<std::size_t>(base)].y;
    for (int i = 1; i < 8; ++i) bottom = std::min(bottom, vertices[static_cast<std::size_t>(base + i)].y);
    // Corner quads of each face by the bit that stays fixed; winding is settled below from the
    // transformed points, so mirrored (negative scale) boxes come out right too.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    bool roofed = false;
    for (const auto& f : kFaces) {
        const Vector3& a = vertices[static_cast<std::size_t>(base + f[0])];
        const Vector3& b = vertices[static_cast<std::size_t>(base + f[1])];
        const Vector3& c = vertices[static_cast<std::size_t>(base + f[2])];
        const Vector3& d = vertices[static_cast<std::size_t>(base + f[3])];
        Vector3 n = Vector3::Cross(b - a, c - a);
        const Vector3 faceCenter = (a + b + c + d) * 0.25f;
        const bool outward = Vector3::Dot(n, faceCenter - worldCenter) >= 0.0f;
        if (!outward) n = -n;
        // True for slopes under 45 degrees; comparing squares spares normalising n.
        const bool up = n.y > 0.0f && n.y * n.y > 0.5f * n.sqrMagnitude();
        const float faceLow = std::min(std::min(a.y, b.y), std::min(c.y, d.y));
        // With a limit of 2, a top whose lowest corner is 3 m above the box's foot is a roof; one
        // starting at 0.3 m stays walkable.
        const bool canWalk = !up || faceLow - bottom <= walkableTopHeight;
        const int q[4] = {base + f[0], base + f[1], base + f[2], base + f[3]};
        if (outward) {
            indices.insert(indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        } else {
            indices.insert(indices.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        }
        walkable.push_back(canWalk);
        walkable.push_back(canWalk);
        roofed = roofed || !canWalk;
    }
    if (roofed) {
        NavVolume v = Hull(&vertices[static_cast<std::size_t>(base)], 0);
        if (v.footprint.size() >= 3) volumes.push_back(std::move(v));
    }
}

void NavGeometry::MarkArea(const Matrix4x4& toWorld, const Vector3& center, const Vector3& size, int area) {
    // Area 0 is refused because it denotes a solid inside, which only AddBox creates.
    if (area < 1 || area > NavMeshSettings::kDefaultArea) return;
    const Vector3 h = size * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corners[i] = toWorld.MultiplyPoint3x4(center + local);
    }
    NavVolume v = Hull(corners, area);
    if (v.footprint.size() >= 3) volumes.push_back(std::move(v));
}

// Gift-wraps the eight corners seen from above: the footprint of any rotated box is convex.
NavVolume NavGeometry::Hull(const Vector3* c, int area) {
    NavVolume v;
    v.area = area;
    v.ymin = std::numeric_limits<float>::max();
    v.ymax = std::numeric_limits<float>::lowest();
    int start = 0;
    for (int i = 0; i < 8; ++i) {
        v.ymin = std::min(v.ymin, c[i].y);
        v.ymax = std::max(v.ymax, c[i].y);
        // The corner with the least x, then least z, is certain to lie on the outline.
        if (c[i].x < c[start].x || (c[i].x == c[start].x && c[i].z < c[start].z)) start = i;
    }
    int at = start;
    for (int guard = 0; guard < 8; ++guard) {
        v.footprint.push_back(c[at]);
        int next = (at + 1) % 8;
        for (int i = 0; i < 8; ++i) {
            const float cross = (c[next].x - c[at].x) * (c[i].z - c[at].z) - (c[next].z - c[at].z) * (c[i].x - c[at].x);
            const float far = (c[i].x - c[at].x) * (c[i].x - c[at].x) + (c[i].z - c[at].z) * (c[i].z - c[at].z);
            const float farNext =
                (c[next].x - c[at].x) * (c[next].x - c[at].x) + (c[next].z - c[at].z) * (c[next].z - c[at].z);
            // A negative cross means corner i lies outside the edge tried so far. On a tie the
            // farther corner wins, which skips points along an edge and corners directly above or
            // below the current one.
            if (cross < 0.0f || (cross == 0.0f && far > farNext)) next = i;
        }
        at = next;
        if (at == start) break;
    }
    return v;
}

}  // namespace rp
