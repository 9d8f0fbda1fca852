/*
 * Finds a scene's root objects by filtering the world's whole object list, with no list of its
 * own.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/World.h"

namespace rp {

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> roots;
    for (SceneObject* o : world_->objects()) {
        if (o->scene() == this && !o->transform().parent()) roots.push_back(o);
    }
    return roots;
}

}  // namespace rp
