#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// Shows the get-in button while the player, playing with touch controls, stands where a vehicle
/// can be entered, and the offer to put his car back on its wheels while it lies tipped over
/// (with any controls: it is the prompt the R key answers too). The driving controls themselves
/// are a HUD layout (UIManager).
class VehicleHud : public Component {
public:
    Ref<SceneObject> getInButton;
    Ref<SceneObject> rightCarButton;

    void Update() override;
};

}  // namespace rp
