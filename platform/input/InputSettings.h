#pragma once

namespace rp {

/// Tuning of the input service. "Mouse X" and "Mouse Y" are this frame's look: pointer movement
/// (mouse, swipe) as it came, however long the frame, and the right stick's rate times the frame
/// time, so a swipe and a held stick both turn the same at any frame rate.
struct InputSettings {
    float mouseSensitivity = 0.1f;    ///< look per pixel of mouse movement
    float swipeSensitivity = 0.1f;    ///< look per pixel of swipe on the look area
    float stickLookRate = 90.0f;      ///< look per second with the right stick fully tilted
    float stickDeadZone = 0.2f;       ///< stick tilt (0..1) below which a stick reads 0
    float keyAxisSensitivity = 3.0f;  ///< per second: how fast key axes ramp up to ±1
    float keyAxisGravity = 3.0f;      ///< per second: how fast they fall back to 0 on release
    bool captureMouseForLook = true;  ///< holding the right mouse button captures it for look too
};

}  // namespace rp
