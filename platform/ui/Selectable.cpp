/*
 * Turns the interactable and pressed flags into a tint on the target graphic. Every method that
 * changes a flag ends in RefreshTint, where the disabled colour takes precedence over the pressed
 * one.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace rp {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    // Otherwise the pressed tint could come back when the widget is made interactable again.
    if (!value) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableOf(gameObject()); }

void Selectable::OnEnable() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace rp
