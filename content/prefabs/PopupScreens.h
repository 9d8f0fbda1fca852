#pragma once

namespace rp {

class GenericPopup;
class ReviveMenu;
class ThirdPersonController;

/// The screens drawn over play on their own canvas, above the HUD and below the load cover.
struct PopupScreens {
    GenericPopup* popup;
    ReviveMenu* revive;
};

/// The message box and the revive screen, both hidden until asked for.
PopupScreens BuildPopupScreens();

/// Lets the player's fall become a revive offer whenever a rewarded advertisement is ready.
void OfferRevive(ThirdPersonController& controller);

}  // namespace rp
