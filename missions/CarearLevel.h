#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "missions/CheckPointData.h"
#include "platform/scene/Prefab.h"

namespace rp {

/// One checkpoint level of story mode as its data describes it; the level's scene objects (start
/// area, level area, end point) all point at the same record.
class CarearLevel {
public:
    /// The level's number, for the player and the trace; the mission logic never reads it.
    std::int32_t levelIndex = 0;
    /// Body of the "Mission" prompt in the start area.
    std::string Objective;
    /// Cash paid on "Collect" at the end point.
    std::int32_t cashReward = 0;
    /// The checkpoint that counts, and the spawn point its enemies appear at; fixed by the data.
    std::int32_t CheckpointIndex = 0;
    /// The mission vehicle is placed and switched on when the mission starts.
    bool spawnVehicle = false;
    /// Marks the level's start point on the minimap.
    Prefab minimapHighlightItemTemplate;
    std::vector<CheckPointData> checkpoints;

    /// checkpoints[CheckpointIndex]; null when the data names no such checkpoint.
    const CheckPointData* currentCheckpoint() const {
        if (CheckpointIndex < 0 || CheckpointIndex >= static_cast<std::int32_t>(checkpoints.size())) return nullptr;
        return &checkpoints[static_cast<std::size_t>(CheckpointIndex)];
    }
};

}  // namespace rp
