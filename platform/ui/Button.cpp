/*
 * Puts pointer clicks and direct presses through the same state check.
 */
#include "platform/ui/Button.h"

namespace rp {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace rp
