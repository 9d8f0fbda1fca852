/*
 * Ties a renderer's registration with the render service to its enabled state and lifetime, and
 * derives its world bounds from the mesh and transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/app/Engine.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneObject.h"

namespace rp {

MeshRenderer::~MeshRenderer() {
    if (service_) service_->Unregister(*this);
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!material_) material_ = Material::Create(Color::white());
    return material_;
}

// Without a mesh this is a zero-size box at the object's position.
Bounds MeshRenderer::bounds() const {
    if (!mesh_) return Bounds(transform().position(), Vector3::zero());
    return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
    if (RenderService* s = Engine::Current().GetService<RenderService>()) s->Register(*this);
}

void MeshRenderer::OnDisable() {
    if (service_) service_->Unregister(*this);
    visible_ = false;
}

}  // namespace rp
