#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

/// An on/off switch; a click flips it. The checkmark graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  ///< the checkmark

    bool isOn() const { return isOn_; }
    /// Notifies the listeners when the value changes; setting the same value is silent.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ShowCheckmark();
    bool isOn_ = false;
};

}  // namespace rp
