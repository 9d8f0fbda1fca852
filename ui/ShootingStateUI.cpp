/*
 * Switches both gun widgets as one, skipping a reference that is unset.
 */
#include "ui/ShootingStateUI.h"

namespace rp {

void ShootingStateUI::SetButtonsActivation(bool value) {
    Show(FireButton, value);
    Show(Crosshair, value);
}

}  // namespace rp
