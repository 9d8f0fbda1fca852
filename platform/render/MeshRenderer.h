#pragma once

#include <cstddef>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Renderer.h"

namespace rp {

class RenderService;

/// Draws a mesh with a material at its object's world pose. Renderers that share a mesh are
/// drawn in one instanced call whatever their materials, so a street of boxes costs one call.
/// While enabled it is known to the current engine's render service; without one it draws
/// nothing and is never visible.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}
    MeshRenderer(PrimitiveType shape, Color color) : mesh_(PrimitiveMesh(shape)), material_(Material::Create(color)) {}
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    /// Never null: a renderer given none gets a white one of its own.
    const std::shared_ptr<Material>& material();
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    /// A cheaper stand-in drawn once the camera is `fromDistance` metres or more away (its
    /// shadow too); null draws the mesh at every distance.
    void SetDistantMesh(std::shared_ptr<const Mesh> mesh, float fromDistance) {
        distantMesh_ = std::move(mesh);
        distantFrom_ = fromDistance;
    }
    const std::shared_ptr<const Mesh>& distantMesh() const { return distantMesh_; }
    /// The mesh to draw seen from `squaredDistance` square metres away.
    const std::shared_ptr<const Mesh>& MeshAt(float squaredDistance) const {
        return distantMesh_ && squaredDistance >= distantFrom_ * distantFrom_ ? distantMesh_ : mesh_;
    }

    Bounds bounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderService;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<const Mesh> distantMesh_;
    float distantFrom_ = 0.0f;  ///< metres
    RenderService* service_ = nullptr;
    std::size_t slot_ = 0;
};

}  // namespace rp
