#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

/// The look area of the touch controls: a finger dragged across it turns the camera. Each frame's
/// movement, in canvas units times the input settings' swipe sensitivity, is added to its axes.
class SwipeArea : public Component, public IDragHandler {
public:
    SwipeArea() { receivesFrameCalls_ = false; }

    std::string horizontalAxis = "Mouse X";  ///< fed by sideways swipes
    std::string verticalAxis = "Mouse Y";    ///< fed by up and down swipes

    void OnDrag(const PointerEventData& e) override;
};

}  // namespace rp
