#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

/// Base of the widgets a player presses: it tints its target graphic while pressed or disabled.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Selectable() { receivesFrameCalls_ = false; }

    /// The graphic tinted; by default the first Graphic on this object, found when enabled.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Interactable itself and under no CanvasGroup that locks it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

protected:
    void RefreshTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace rp
