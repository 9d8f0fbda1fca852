#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Activatable;
class CarearLevel;

/// The trigger volume at a level's checkpoint. The player walking in alerts the enemies waiting
/// there, or clears the checkpoint at once when none could be sent; once the checkpoint is
/// cleared it switches the level's mission object on (a hostage's detector, an item, a car's
/// get-in trigger).
class LevelArea : public Component {
public:
    std::shared_ptr<CarearLevel> level;
    /// Switched on when the checkpoint is cleared; may be absent.
    Ref<Activatable> missionObject;
    /// Body of the "Alert!" popup on entering.
    std::string areaDialogue;
    bool enteredInArea = false;

    static constexpr const char* kAlertTitle = "Alert!";

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void OnCheckpointComplete();
    void DisableTrigger();
};

}  // namespace rp
