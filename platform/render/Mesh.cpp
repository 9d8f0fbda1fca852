/*
 * Turns raw vertex arrays into an immutable mesh. Create validates the arrays first, and the later
 * steps index them unchecked on the strength of that. It then fills in missing normals, measures
 * the bounds and only at the end moves the arrays into the mesh, since both steps still read them.
 */
#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/app/Debug.h"

namespace rp {

namespace {

// Counts from 1, so no finished mesh has the default id 0; the atomic keeps ids distinct when
// several threads make meshes.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Returns the first mismatch found, or an empty string when the arrays fit together.
std::string Problem(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices,
                    const std::vector<Vector3>& normals, const std::vector<Color>& colors) {
    if (indices.size() % 3 != 0) return fmt::format("{} indices do not make whole triangles", indices.size());
    if (!normals.empty() && normals.size() != positions.size())
        return fmt::format("{} normals for {} positions", normals.size(), positions.size());
    if (!colors.empty() && colors.size() != positions.size())
        return fmt::format("{} colours for {} positions", colors.size(), positions.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= positions.size())
            return fmt::format("index {} at {} is past the last of {} vertices", indices[i], i, positions.size());
    }
    return {};
}

std::vector<Vector3> ComputeNormals(const std::vector<Vector3>& p, const std::vector<std::uint32_t>& idx) {
    // Area-weighted face normals summed per vertex; our triangles wind clockwise seen from the
    // front, as the left-handed frame makes them.
    std::vector<Vector3> n(p.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3& a = p[idx[i]];
        // The cross product's length is twice the triangle's area, which is what weights large
        // faces more.
        Vector3 face = Vector3::Cross(p[idx[i + 1]] - a, p[idx[i + 2]] - a);
        for (int k = 0; k < 3; ++k) n[idx[i + static_cast<std::size_t>(k)]] += face;
    }
    // A vertex used by no triangle, or only by zero-area ones, sums to zero and has no direction
    // to normalise, so it points up.
    for (Vector3& v : n) v = v.sqrMagnitude() > 0.0f ? v.normalized() : Vector3::up();
    return n;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Create(std::string name, std::vector<Vector3> positions,
                                         std::vector<std::uint32_t> indices, std::vector<Vector3> normals,
                                         std::vector<Color> colors) {
    auto mesh = std::shared_ptr<Mesh>(new Mesh());
    mesh->name_ = std::move(name);
    mesh->id_ = NextMeshId();
    if (std::string problem = Problem(positions, indices, normals, colors); !problem.empty()) {
        Debug::LogError("Mesh '{}' is malformed: {}; it will draw nothing", mesh->name_, problem);
        return mesh;
    }
    if (normals.empty()) normals = ComputeNormals(positions, indices);
    if (!positions.empty()) {
        // Starting from a real vertex keeps the origin out of the box: x values 3 to 5 give 3..5,
        // not 0..5.
        Vector3 lo = positions.front();
        Vector3 hi = lo;
        for (const Vector3& v : positions) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
        mesh->bounds_ = Bounds::FromMinMax(lo, hi);
    }
    mesh->positions_ = std::move(positions);
    mesh->normals_ = std::move(normals);
    mesh->colors_ = std::move(colors);
    mesh->indices_ = std::move(indices);
    return mesh;
}

}  // namespace rp
