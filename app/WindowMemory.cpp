#include "app/WindowMemory.h"

#include "core/WindowPreference.h"
#include "platform/render/Window.h"

namespace rp {

void WindowMemory::EndOfFrame() {
    if (window_.headless()) return;
    int width = 0;
    int height = 0;
    window_.Size(width, height);
    const bool fullscreen = window_.fullscreen();
    if (seen_ && width == width_ && height == height_ && fullscreen == fullscreen_) return;
    seen_ = true;
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
    // Full screen the window covers the display; the size to come back to is the windowed one
    // stored before.
    StoredWindow stored = WindowPreference::Load({width, height, fullscreen});
    stored.fullscreen = fullscreen;
    if (!fullscreen) {
        stored.width = width;
        stored.height = height;
    }
    WindowPreference::Store(stored);
}

}  // namespace rp
