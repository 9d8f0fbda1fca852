#pragma once

#include <vector>

#include "core/UIState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// Swaps the HUD's controls between walking and driving as the HUD state changes, and shows the
/// get-in button while the player stands where a vehicle can be entered.
class VehicleHud : public Component {
public:
    /// Hidden while driving.
    std::vector<Ref<SceneObject>> onFootControls;
    /// Pedals, steering arrows, handbrake and get-out; shown while driving.
    Ref<SceneObject> drivingControls;
    Ref<SceneObject> getInButton;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnSetUIState(UIState mainState, UISubState subState);
};

}  // namespace rp
