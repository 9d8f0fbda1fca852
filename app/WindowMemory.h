#pragma once

#include "platform/app/EngineService.h"

namespace rp {

class Window;

/// Keeps the player's window between runs: its size while windowed and whether it is full
/// screen, stored whenever either changes (a dragged edge, F11, the settings panel). A headless
/// surface belongs to the run and is never stored.
class WindowMemory final : public EngineService {
public:
    explicit WindowMemory(Window& window) : window_(window) {}

    void EndOfFrame() override;

private:
    Window& window_;
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
    bool seen_ = false;
};

}  // namespace rp
