#include "content/prefabs/ObjectiveTracker.h"

#include "platform/scene/SceneObject.h"

namespace rp {

Prefab ObjectiveTrackerPrefab() {
    return Prefab{"ObjectiveTracker", [](SceneObject& /*root*/) {}};
}

}  // namespace rp
