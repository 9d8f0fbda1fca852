#pragma once

#include "ui/UIStateIdentifier.h"

namespace rp {

/// The widgets of a player at the wheel or on a bike: the steering stick, brake and gas.
class DrivingStateUI : public UIStateIdentifier {
public:
    DrivingStateUI() { state = UIState::Driving; }

    Ref<SceneObject> DrivingJoystick;
    Ref<SceneObject> BreakButton;
    Ref<SceneObject> GasButton;

    void SetButtonsActivation(bool value) override;
};

}  // namespace rp
