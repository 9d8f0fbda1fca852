#pragma once

#include <cstdint>
#include <vector>

#include "missions/CheckpointItem.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// The scene side of one checkpoint level: where its checkpoints, start and end are, what it
/// sends the player to fetch, and what it switches on when its mission starts.
struct LevelCheckpoint {
    /// Checkpoint locations: the tracker goes to the controller's checkpointIndex, the enemies to
    /// the level's CheckpointIndex.
    std::vector<Ref<SceneObject>> spawnPoints;
    /// Carries the LevelStartArea and its highlight; switched on when the level is offered.
    Ref<SceneObject> levelStartPoint;
    /// Carries the LevelEndPoint; off until the level's goal is in hand.
    Ref<SceneObject> levelEndPoint;
    std::vector<CheckpointItem> checkpointItems;
    std::int32_t checkpointItemIndex = 0;
    /// Switched on when the mission starts.
    std::vector<Ref<SceneObject>> missionObjs;
    /// Where the mission vehicle is parked when the mission starts.
    Ref<SceneObject> levelVehiclePoint;

    bool hasItems() const { return !checkpointItems.empty(); }
    /// checkpointItems[checkpointItemIndex]; null when the data names no such item.
    CheckpointItem* currentCheckpointItem();
    /// Switches the end point; without one it only says so in the log.
    void EndPointActivation(bool activation);
};

}  // namespace rp
