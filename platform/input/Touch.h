#pragma once

#include "platform/math/Vector2.h"

namespace rp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen; positions are pixels from the bottom-left corner.
struct Touch {
    int fingerId = 0;  ///< small and stable while the finger is down
    Vector2 position;
    Vector2 deltaPosition;  ///< movement this frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace rp
