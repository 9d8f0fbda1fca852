/*
 * Switches the shared on-foot widgets and passes true only to a combat layout that matches
 * subState.
 */
#include "ui/LocomotionCommonStateUI.h"

#include "ui/UISubStateIdentifier.h"

namespace rp {

void LocomotionCommonStateUI::SetButtonsActivation(bool value) {
    // Rebuilt on each call, so reassigned layout references take effect.
    UIs = {shootingUI, fightingUI};
    for (const Ref<UISubStateIdentifier>& ui : UIs) {
        if (UISubStateIdentifier* layout = ui.get()) layout->SetButtonsActivation(value && layout->state == subState);
    }
    Show(JumpButton, value);
    Show(RunButton, value);
    Show(Joystick, value);
    Show(BackpackButton, value);
}

}  // namespace rp
