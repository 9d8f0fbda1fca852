#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

/// A pressable widget; its click listeners run in the order they were added.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    /// What a click does; also for keys and scripts that press the button without a pointer.
    void Press();
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace rp
