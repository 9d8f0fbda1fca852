/*
 * Free functions that spare game code from looking up the world or the scene loader: those given
 * an object or component to destroy use its own world, the others go through the current engine.
 */
#include "platform/scene/Objects.h"

namespace rp {

SceneObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    World& world = Engine::Current().world();
    // The batch stays open until the builder is done, so hooks don't run on a half-built copy.
    world.BeginBatch();
    SceneObject& root = world.CreateObject(prefab.name, parent, nullptr);
    // Posed before building, so the builder already sees the final position.
    root.transform().SetPositionAndRotation(position, rotation);
    if (prefab.build) prefab.build(root);
    world.EndBatch();
    return root;
}

void Destroy(SceneObject& object, float delay) { object.world().Destroy(object, delay); }

void Destroy(Component& component, float delay) { component.gameObject().world().Destroy(component, delay); }

void DontDestroyOnLoad(SceneObject& root) {
    // Climbs to the topmost parent, so passing a child keeps its whole tree.
    Engine::Current().scenes().KeepAcrossLoads(root.transform().root().gameObject());
}

SceneObject* FindWithTag(std::string_view tag) { return Engine::Current().world().FindWithTag(tag); }

std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().world().FindGameObjectsWithTag(tag);
}

SceneObject* FindObjectByName(std::string_view name) { return Engine::Current().world().Find(name); }

}  // namespace rp
