#pragma once

#include "platform/math/Rect.h"

namespace rp {

/// The size of the game's drawing surface in pixels, and the part of it that no notch or
/// rounded corner hides. The window sets it; tests set it by hand.
struct ScreenState {
    int width = 1280;
    int height = 720;
    Rect safeArea{0, 0, 1280, 720};
    float dpi = 96.0f;
    bool focused = true;  ///< the window has the keyboard: the game is in front
};

/// Static face of the current engine's screen.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
    /// Whether the game is the window in front; a headless run always is.
    static bool focused();
    static void SetFocused(bool focused);
    /// Resizes; a safe area of zero size means the whole screen.
    static void SetSize(int width, int height, Rect safeArea = {});
};

}  // namespace rp
