/*
 * Turns rectangles, blocks and rotated boxes into four-cornered faces and appends them to four
 * shared lists: positions, normals, colours and triangle indices. The public shapes all end in
 * AddQuad, which alone writes to those lists and keeps the first three equally long. Build hands
 * the lists to a Mesh without clearing them, so a later Build also contains the earlier pieces.
 */
#include "content/city/CityMeshBuilder.h"

#include "platform/render/Mesh.h"

namespace rp {

void CityMeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                              const Vector3& normal, const Color& colour) {
    // Must be read before the corners are pushed: the local indices 0 to 3 count from here.
    // Corners are not shared between quads, so each face keeps its own flat normal and colour.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    // Wound so that the face turns its front towards `normal`, whichever way the corners came in.
    const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), normal) < 0.0f;
    for (const Vector3& p : {a, b, c, d}) {
        positions_.push_back(p);
        normals_.push_back(normal);
        colours_.push_back(colour);
    }
    const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
    const std::uint32_t flipped[6] = {0, 2, 1, 0, 3, 2};
    for (std::uint32_t i : flip ? flipped : order) indices_.push_back(base + i);
}

void CityMeshBuilder::AddPatch(const CityRect& r, float y, const Color& colour) {
    if (r.empty()) return;
    AddQuad({r.minX, y, r.minZ}, {r.minX, y, r.maxZ}, {r.maxX, y, r.maxZ}, {r.maxX, y, r.minZ}, Vector3::up(), colour);
}

void CityMeshBuilder::AddBlock(const CityRect& r, float bottom, float top, const Color& colour) {
    // AddPatch knows nothing of `bottom`, so without the height test here a block of no height
    // would still get a roof.
    if (r.empty() || top <= bottom) return;
    AddPatch(r, top, colour);
    AddWalls(r, bottom, top, colour);
}

void CityMeshBuilder::AddWalls(const CityRect& r, float bottom, float top, const Color& colour) {
    if (r.empty() || top <= bottom) return;
    const Vector3 p00{r.minX, bottom, r.minZ}, p10{r.maxX, bottom, r.minZ}, p11{r.maxX, bottom, r.maxZ},
        p01{r.minX, bottom, r.maxZ};
    const Vector3 up{0, top - bottom, 0};
    // The corners may run either way round. Here the first edge goes along +x and the next one up,
    // which gives a cross product towards +z, so AddQuad flips the triangles to face back.
    AddQuad(p00, p10, p10 + up, p00 + up, Vector3::back(), colour);
    AddQuad(p10, p11, p11 + up, p10 + up, Vector3::right(), colour);
    AddQuad(p11, p01, p01 + up, p11 + up, Vector3::forward(), colour);
    AddQuad(p01, p00, p00 + up, p01 + up, Vector3::left(), colour);
}

void CityMeshBuilder::AddBox(const Vector3& center, const Quaternion& rotation, const Vector3& size,
                             const Color& colour) {
    const Vector3 h = size * 0.5f;
    // Signs of -1 or 1 pick a corner: size (2, 4, 6) and signs (-1, 1, -1) give the offset (-1, 2,
    // -3), which is then rotated about the centre.
    const auto corner = [&](float sx, float sy, float sz) {
        return center + rotation * Vector3{sx * h.x, sy * h.y, sz * h.z};
    };
    struct Face {
        Vector3 n;
        float s[4][3];
    };
    const Face faces[6] = {
        {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},
        {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},
        {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},
        {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},
        {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},
        {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},
    };
    for (const Face& f : faces) {
        AddQuad(corner(f.s[0][0], f.s[0][1], f.s[0][2]), corner(f.s[1][0], f.s[1][1], f.s[1][2]),
                corner(f.s[2][0], f.s[2][1], f.s[2][2]), corner(f.s[3][0], f.s[3][1], f.s[3][2]), rotation * f.n,
                colour);
    }
}

std::shared_ptr<const Mesh> CityMeshBuilder::Build(std::string name) const {
    return Mesh::Create(std::move(name), positions_, indices_, normals_, colours_);
}

}  // namespace rp
