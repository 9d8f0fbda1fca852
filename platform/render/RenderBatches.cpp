#include "platform/render/RenderBatches.h"

namespace rp {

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
    batches_[it->second].instances.push_back(
        {model.m, {color.r, color.g, color.b, color.a}, {emission.r, emission.g, emission.b, 1.0f}});
}

}  // namespace rp
