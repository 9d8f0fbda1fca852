#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace rp {

/// Triangles to draw: positions, normals, optional vertex colours and an index list. A mesh is
/// immutable once made, so renderers share it freely and the GPU copy never goes stale; renderers
/// that share a mesh are drawn together in one instanced call.
class Mesh {
public:
    /// Checks the arrays and builds the mesh. Empty `normals` are computed from the triangles;
    /// empty `colors` mean white (the material's colour alone). A mesh whose arrays do not fit
    /// together is logged once with the problem and comes back empty, so it draws nothing.
    static std::shared_ptr<const Mesh> Create(std::string name, std::vector<Vector3> positions,
                                              std::vector<std::uint32_t> indices, std::vector<Vector3> normals = {},
                                              std::vector<Color> colors = {});

    const std::string& name() const { return name_; }
    const std::vector<Vector3>& positions() const { return positions_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }
    /// Box around the vertices, in the mesh's own space.
    const Bounds& bounds() const { return bounds_; }
    /// Unique for the run; the renderer keys its GPU buffers by it.
    std::uint64_t id() const { return id_; }

private:
    Mesh() = default;
    std::string name_;
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t id_ = 0;
};

}  // namespace rp
