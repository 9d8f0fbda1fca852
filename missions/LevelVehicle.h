#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class MinimapItem;

/// Marks the mission vehicle: on the minimap each time a level places it, and, for the levels
/// that send the player to take it, the mission object the end point waits for.
class LevelVehicle : public Component {
public:
    /// The minimap item on the vehicle's own object, taken when created.
    Ref<MinimapItem> minimapItem;
    /// The vehicle itself is what its levels deliver; the end point clears the car's flag after
    /// every mission, and each level that places the car sets it again from this.
    bool missionVehicle = false;

    /// Readies the car for a new mission: its mission flag from missionVehicle, its get-in
    /// trigger off until the level's checkpoint is cleared.
    void ReadyForMission();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace rp
