#pragma once

#include <vector>

#include "ui/UIStateIdentifier.h"

namespace rp {

class UISubStateIdentifier;

/// The on-foot widgets every combat layout shares (stick, jump, run, backpack), and the choice
/// between the fighting and the shooting layout on top of them.
class LocomotionCommonStateUI : public UIStateIdentifier {
public:
    LocomotionCommonStateUI() { state = UIState::Locomotion; }

    Ref<SceneObject> JumpButton;
    Ref<SceneObject> RunButton;
    Ref<SceneObject> Joystick;
    Ref<SceneObject> BackpackButton;
    /// The combat layout shown while this group is.
    UISubState subState = UISubState::Fighting;
    Ref<UISubStateIdentifier> shootingUI;
    Ref<UISubStateIdentifier> fightingUI;
    std::vector<Ref<UISubStateIdentifier>> UIs;

    void SetButtonsActivation(bool value) override;
};

}  // namespace rp
