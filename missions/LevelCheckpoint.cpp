/*
 * Looks up the item a checkpoint level currently offers and switches its end point, tolerating
 * scene data that lacks either.
 */
#include "missions/LevelCheckpoint.h"

#include "platform/app/Debug.h"
#include "platform/scene/SceneObject.h"

namespace rp {

CheckpointItem* LevelCheckpoint::currentCheckpointItem() {
    // With two items, indexes 0 and 1 pass; -1 and 2 give null, as does 0 on an empty list.
    if (checkpointItemIndex < 0 || checkpointItemIndex >= static_cast<std::int32_t>(checkpointItems.size()))
        return nullptr;
    return &checkpointItems[static_cast<std::size_t>(checkpointItemIndex)];
}

void LevelCheckpoint::EndPointActivation(bool activation) {
    SceneObject* end = levelEndPoint.get();
    if (!end) {
        Debug::Log("<color =red>Please Assign level end point</color>");
        return;
    }
    end->SetActive(activation);
}

}  // namespace rp
