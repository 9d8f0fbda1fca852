#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Ref.h"

namespace rp {

class Component;
class SceneObject;
class Scene;
class TimerQueue;
class RoutineScheduler;

/// Owns every scene object and drives the component lifecycle. Tree changes and destruction are
/// safe while the update loops run: destruction waits for the end of the frame, and components
/// added during a loop join it on the next frame.
class World {
public:
    World(TimerQueue& timers, RoutineScheduler& routines);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    SceneObject& CreateObject(std::string name, class Transform* parent, Scene* scene);
    /// Takes effect at the end of the frame, or `delay` scaled seconds later.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    /// Destroys at once every object of `scene`; used when a scene unloads.
    void DestroySceneObjects(const Scene& scene);
    /// Destroys everything that is left, calling the disable and destroy hooks.
    void DestroyAll();

    /// While building a template or a scene, Awake and OnEnable wait until the whole tree stands,
    /// so a component may look up its siblings in Awake.
    void BeginBatch();
    void EndBatch();

    /// The scene new root objects go into.
    Scene* creationScene() const { return creationScene_; }
    void SetCreationScene(Scene* scene) { creationScene_ = scene; }
    void MoveToScene(SceneObject& root, Scene& scene);

    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();

    /// Live objects in creation order (destroyed ones already left out).
    std::vector<SceneObject*> objects() const;
    std::size_t objectCount() const { return liveObjects_; }
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Called by SceneObject, Component and Transform.
    void Attach(Component& component);
    void SyncObject(SceneObject& object);
    void SyncComponent(Component& component);
    void OnParentChanged(SceneObject& object);
    int RootSiblingIndex(const SceneObject& object) const;

private:
    void StopPass(SceneObject& object, bool parentActive);
    void StartPass(SceneObject& object, bool parentActive);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void CallOnDestroy(SceneObject& object);
    void Forget(SceneObject& object);
    void StopRoutinesOf(SceneObject& object);

    TimerQueue& timers_;
    RoutineScheduler& routines_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t liveObjects_ = 0;
    std::vector<Component*> behaviours_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<SceneObject>> pendingObjectDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<SceneObject>> batchTouched_;
    int batchDepth_ = 0;
    bool holesInObjects_ = false;
    bool holesInBehaviours_ = false;
    Scene* creationScene_ = nullptr;
};

}  // namespace rp

#include "platform/scene/SceneObject.h"

namespace rp {

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (!o || !o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components()) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

}  // namespace rp
