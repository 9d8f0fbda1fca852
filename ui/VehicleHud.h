#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;

/// Shows the get-in button while the player, playing with touch controls, stands where a vehicle
/// can be entered. The driving controls themselves are a HUD layout (UIManager).
class VehicleHud : public Component {
public:
    Ref<SceneObject> getInButton;

    void Update() override;
};

}  // namespace rp
