#include "platform/render/RenderBatches.h"

#include <cmath>

namespace rp {

namespace {

/// Inverse transpose of the upper 3x3, so stretched boxes keep true normals.
std::array<float, 12> NormalMatrix(const Matrix4x4& m) {
    float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    float A = e * i - f * h, B = f * g - d * i, C = d * h - e * g;
    float det = a * A + b * B + c * C;
    float k = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // (M^-1)^T is the cofactor matrix over the determinant; written here column by column.
    return {A * k, (c * h - b * i) * k, (b * f - c * e) * k, 0.0f,
            B * k, (a * i - c * g) * k, (c * d - a * f) * k, 0.0f,
            C * k, (b * g - a * h) * k, (a * e - b * d) * k, 0.0f};
}

}  // namespace

void RenderBatches::Clear() {
    // Meshes that went unused for a frame are let go, so their GPU copies can be freed.
    std::vector<RenderBatch> kept;
    byMesh_.clear();
    for (RenderBatch& b : batches_) {
        if (b.instances.empty()) continue;
        b.instances.clear();
        byMesh_[b.mesh->id()] = kept.size();
        kept.push_back(std::move(b));
    }
    batches_ = std::move(kept);
}

void RenderBatches::Add(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, const Color& color,
                        const Color& emission) {
    auto [it, added] = byMesh_.try_emplace(mesh->id(), batches_.size());
    if (added) batches_.push_back({mesh, {}});
    batches_[it->second].instances.push_back({model.m,
                                              NormalMatrix(model),
                                              {color.r, color.g, color.b, color.a},
                                              {emission.r, emission.g, emission.b, 1.0f}});
}

}  // namespace rp
