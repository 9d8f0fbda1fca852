/*
 * Switches the three driving widgets together with one flag.
 */
#include "ui/DrivingStateUI.h"

namespace rp {

void DrivingStateUI::SetButtonsActivation(bool value) {
    Show(DrivingJoystick, value);
    Show(BreakButton, value);
    Show(GasButton, value);
}

}  // namespace rp
