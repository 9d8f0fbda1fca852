#pragma once

#include "ui/UISubStateIdentifier.h"

namespace rp {

/// The on-foot widgets of a player holding a gun: the fire button and the crosshair.
class ShootingStateUI : public UISubStateIdentifier {
public:
    ShootingStateUI() { state = UISubState::Shooting; }

    Ref<SceneObject> FireButton;
    Ref<SceneObject> Crosshair;

    void SetButtonsActivation(bool value) override;
};

}  // namespace rp
