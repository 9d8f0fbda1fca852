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
};

/// Static face of the current engine's screen.
class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
    static float dpi();
    /// Resizes; a safe area of zero size means the whole screen.
    static void SetSize(int width, int height, Rect safeArea = {});
};

}  // namespace rp
