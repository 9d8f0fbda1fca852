/*
 * Wraps one ObjectivesTracking component in a named prefab, added to whatever root the prefab is
 * built on.
 */
#include "content/prefabs/ObjectiveTracker.h"

#include "missions/ObjectivesTracking.h"
#include "platform/scene/SceneObject.h"

namespace rp {

Prefab ObjectiveTrackerPrefab() {
    return Prefab{"ObjectiveTracker", [](SceneObject& root) { root.AddComponent<ObjectivesTracking>(); }};
}

}  // namespace rp
