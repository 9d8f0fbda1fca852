#pragma once

#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace rp {

/// Static face of the devices: keyboard, mouse, touches, gamepad sticks and injected input. The
/// game's controls read TouchControls, which adds the on-screen controls to these. Without an
/// InputSystem in the engine everything reads as idle.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// 0 primary, 1 secondary, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pixels from the bottom-left corner.
    static Vector2 mousePosition();
    /// Mouse wheel notches this frame, positive away from the player.
    static float mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    /// "Horizontal" and "Vertical" (-1..1, keys ramp), "Mouse X" and "Mouse Y" (this frame's look).
    static float GetAxis(std::string_view axis);
    /// The same without the keys' ramp.
    static float GetAxisRaw(std::string_view axis);
};

}  // namespace rp
