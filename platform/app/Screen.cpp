/*
 * Forwards each call to the current engine's ScreenState, so an engine must be running.
 */
#include "platform/app/Screen.h"

#include <algorithm>

#include "platform/app/Engine.h"

namespace rp {

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }
Rect Screen::safeArea() { return Engine::Current().screen().safeArea; }
float Screen::dpi() { return Engine::Current().screen().dpi; }
bool Screen::focused() { return Engine::Current().screen().focused; }
void Screen::SetFocused(bool focused) { Engine::Current().screen().focused = focused; }

void Screen::SetSize(int width, int height, Rect safeArea) {
    ScreenState& s = Engine::Current().screen();
    // Sizes below 1 become 1, so dividing by a size set here cannot divide by zero.
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
    // One side of zero or less is enough to reject the area; the replacement uses the clamped
    // size.
    s.safeArea = (safeArea.width > 0 && safeArea.height > 0)
                     ? safeArea
                     : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace rp
