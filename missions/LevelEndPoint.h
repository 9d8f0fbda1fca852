#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class CarearLevel;
class MinimapItem;

/// The trigger volume at a level's end: the player (item missions) or the mission object (a
/// rescued person, the mission vehicle) arriving completes the mission and offers its reward.
class LevelEndPoint : public Component {
public:
    std::shared_ptr<CarearLevel> level;
    bool MissionComplete = false;
    /// Kept for the scene data; the controller moves its own highlight.
    Ref<MinimapItem> minimapItem;
    /// The player himself completes the mission by arriving; otherwise a mission object must.
    bool ItemMission = false;

    static constexpr const char* kTitle = "Mission Complete";
    static constexpr const char* kCollect = "Collect";

    void OnTriggerEnter(Collider& other) override;

private:
    void Complete();
};

}  // namespace rp
