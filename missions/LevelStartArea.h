#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class CarearLevel;

/// The trigger volume at a level's start point: entering it asks the player to take the
/// mission. Its layer decides what can enter (the player, on foot or driving).
class LevelStartArea : public Component {
public:
    std::shared_ptr<CarearLevel> level;
    /// What marks the start area in the street.
    Ref<SceneObject> levelStartHighlight;
    /// Someone is inside and has been asked; leaving clears it, so the next entry asks again.
    bool PlayerEntered = false;

    static constexpr const char* kTitle = "Mission";
    static constexpr const char* kStart = "Start";
    static constexpr const char* kCancel = "Cancel";

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void StartPressed();
};

}  // namespace rp
