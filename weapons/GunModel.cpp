/*
 * Creates a gun's model in the scene and looks up its named points. Build always yields an object,
 * while each lookup may yield nullptr, so callers must check the points but not the model.
 */
#include "weapons/GunModel.h"

#include <string>

#include "platform/scene/Prefab.h"
#include "platform/scene/SceneObject.h"
#include "weapons/GunInfo.h"

namespace rp::GunModel {

namespace {
SceneObject* Named(SceneObject& model, std::string_view name) {
    Transform* found = model.transform().Find(name);
    return found ? &found->gameObject() : nullptr;
}
}  // namespace

SceneObject& Build(const GunInfo& info, Transform& parent) {
    if (info.model) return Instantiate(info.model, parent.position(), parent.rotation(), &parent);
    return SceneObject::Create(std::string(ToString(info.data.gunName)), &parent);
}

SceneObject* Muzzle(SceneObject& model) { return Named(model, kMuzzle); }
SceneObject* LeftHandTarget(SceneObject& model) { return Named(model, kLeftHandTarget); }
SceneObject* MuzzleFlash(SceneObject& model) { return Named(model, kMuzzleFlash); }

}  // namespace rp::GunModel
