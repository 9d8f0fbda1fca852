#include "ui/MenuBackKey.h"

#include "platform/input/TouchControls.h"
#include "ui/GenericPopup.h"

namespace rp {

void MenuBackKey::Update() {
    if (!back || !TouchControls::BackPressed()) return;
    // The box over the panel has the player's attention; its buttons answer it.
    if (GenericPopup* popup = GenericPopup::Instance.get(); popup && popup->PopupActivation()) return;
    back();
}

}  // namespace rp
