/*
 * Reports the current camera from the head of the list.
 */
#include "core/CamerasManager.h"

#include "platform/scene/SceneObject.h"

namespace rp {

StaticRef<CamerasManager> CamerasManager::instance;

SceneObject* CamerasManager::currentActiveCameraOBJ() const {
    if (cameras.empty()) return nullptr;
    SceneObject* first = cameras.front().get();
    // Later cameras are not tried, even if active.
    return first && first->activeInHierarchy() ? first : nullptr;
}

}  // namespace rp
