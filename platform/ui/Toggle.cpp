/*
 * Keeps a boolean and its checkmark in step: a new value is stored and shown by
 * SetIsOnWithoutNotify first, and SetIsOn calls the listeners last, so they see the finished
 * state.
 */
#include "platform/ui/Toggle.h"

#include "platform/scene/SceneObject.h"

namespace rp {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowCheckmark();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckmark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace rp
