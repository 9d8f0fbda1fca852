#pragma once

#include "platform/math/Vector2.h"

namespace rp {

/// One pointer (the mouse, or a finger) as the UI sees it. Positions are screen pixels from the
/// bottom-left corner.
struct PointerEventData {
    static constexpr int kMouse = -1;

    int pointerId = kMouse;  ///< kMouse, or a finger's index from 0
    Vector2 position;        ///< where the pointer is now
    Vector2 delta;           ///< movement since the last event of this pointer
    Vector2 pressPosition;   ///< where it went down
    bool dragging = false;   ///< moved past the drag threshold since it went down
};

}  // namespace rp
