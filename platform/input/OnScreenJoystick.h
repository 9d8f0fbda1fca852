#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

class RectTransform;

/// The movement stick of the touch controls: press inside its rect and drag; the offset from the
/// rect's centre, as a fraction of its radius, is the value of its two virtual axes.
class OnScreenJoystick : public Component,
                         public IPointerDownHandler,
                         public IPointerMoveHandler,
                         public IPointerUpHandler {
public:
    OnScreenJoystick() { receivesFrameCalls_ = false; }

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    /// Offsets shorter than this fraction of the radius read as 0, so a resting thumb stands still.
    float deadZone = 0.1f;
    /// The knob, moved with the thumb and back to the centre on release.
    Ref<RectTransform> knob;

    Vector2 value() const { return value_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerMove(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    void Follow(Vector2 screenPixels);
    void Publish(Vector2 v, Vector2 knobOffsetUnits);
    int pointer_ = 0;
    bool held_ = false;
    Vector2 value_;
};

}  // namespace rp
