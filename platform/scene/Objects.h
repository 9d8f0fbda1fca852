#pragma once

#include <string_view>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rp {

/// Destroys at the end of this frame, or `delay` scaled seconds from now.
void Destroy(SceneObject& object, float delay = 0.0f);
void Destroy(Component& component, float delay = 0.0f);
/// Keeps a root object (and its children) alive through single scene loads.
void DontDestroyOnLoad(SceneObject& root);

/// First active object with `tag`, or nullptr.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
/// First active object named `name`, or nullptr.
SceneObject* FindObjectByName(std::string_view name);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::Current().world().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace rp
