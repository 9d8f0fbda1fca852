#pragma once

#include <string_view>

#include "platform/input/KeyCode.h"

namespace rp {

/// The controls layer the game reads: the on-screen joystick, buttons and look area together with
/// the keyboard (WASD and arrows), the mouse (look while captured) and the gamepad (sticks and
/// buttons). On-screen buttons report key codes: sprint is LeftShift, jump Space, fire Mouse0;
/// the back key is Escape (the gamepad's Back and Start, a phone's back key).
class TouchControls {
public:
    /// "Horizontal" and "Vertical": -1..1 from the joystick, keys and left stick together.
    /// "Mouse X" and "Mouse Y": this frame's look from swipes, the captured mouse and right stick.
    static float GetAxis(std::string_view axis);
    /// The same without the keys' ramp.
    static float GetAxisRaw(std::string_view axis);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Mouse buttons (0 primary) held through the mouse or an on-screen button reporting them.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Buttons by name: "Jump" (Space), "Sprint" (LeftShift), "Fire1" (Mouse0), "Cancel" (Escape),
    /// "Submit" (Return).
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    /// The back key went down this frame.
    static bool BackPressed() { return GetKeyDown(KeyCode::Escape); }
};

}  // namespace rp
