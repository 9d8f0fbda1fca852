/*
 * Switches the punch button and the dot crosshair together.
 */
#include "ui/FightingStateUI.h"

namespace rp {

void FightingStateUI::SetButtonsActivation(bool value) {
    Show(PunchButton, value);
    Show(DotCroshair, value);
}

}  // namespace rp
