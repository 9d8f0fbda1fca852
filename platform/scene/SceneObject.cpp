/*
 * Holds the parts of a scene object that need its world. Activity and component changes are stored
 * first and then handed to the world, which works out the hooks to run.
 */
#include "platform/scene/SceneObject.h"

#include <cassert>

#include "platform/app/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace rp {

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Engine::Current().world().CreateObject(std::move(name), parent, nullptr);
}

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    // With asserts compiled out, -1 becomes 0 and 40 becomes 31.
    int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    // What collides with an object depends on its layer.
    transform_.NotifyWatcher();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_->SyncObject(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the world call, which finds the object through it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->Attach(c);
}

}  // namespace rp
