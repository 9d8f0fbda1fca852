#pragma once

#include "ui/UISubStateIdentifier.h"

namespace rp {

/// The on-foot widgets of a bare-handed player: the punch button and the dot crosshair.
class FightingStateUI : public UISubStateIdentifier {
public:
    FightingStateUI() { state = UISubState::Fighting; }

    Ref<SceneObject> PunchButton;
    Ref<SceneObject> DotCroshair;

    void SetButtonsActivation(bool value) override;
};

}  // namespace rp
