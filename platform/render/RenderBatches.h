#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace rp {

/// Per-instance data the shaders read: world matrix, the matrix for normals (its inverse
/// transpose, one column per vec4, made here once rather than per vertex on the GPU), base
/// colour and emission.
struct InstanceData {
    std::array<float, 16> model;
    std::array<float, 12> normal;
    std::array<float, 4> color;
    std::array<float, 4> emission;
};

/// Everything to draw with one mesh in one pass.
struct RenderBatch {
    std::shared_ptr<const Mesh> mesh;
    std::vector<InstanceData> instances;
};

/// Groups the renderers of a pass by mesh, keeping each batch's storage from frame to frame.
class RenderBatches {
public:
    void Clear();
    void Add(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, const Color& color,
             const Color& emission);
    /// Batches in the order their meshes first appeared; some may be empty after a Clear.
    const std::vector<RenderBatch>& batches() const { return batches_; }

private:
    std::vector<RenderBatch> batches_;
    std::unordered_map<std::uint64_t, std::size_t> byMesh_;
};

}  // namespace rp
