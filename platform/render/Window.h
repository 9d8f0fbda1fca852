#pragma once

#include <memory>
#include <string>

namespace rp {

struct WindowSettings {
    std::string title = "Ridgeport";
    int width = 1280;       ///< pixels
    int height = 720;       ///< pixels
    bool headless = false;  ///< render offscreen through SDL's offscreen driver; no display needed
    bool vsync = true;      ///< windowed only; offscreen frames never wait
    bool fullscreen = false;
};

/// The game's window and its OpenGL 3.3 core context. Headless, the same GL code draws into an
/// offscreen surface, so tests and screenshots run without a display.
class Window {
public:
    /// Opens the window, or returns null and says in `error` what failed and what to do about it.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool headless() const;
    bool vsyncActive() const;
    bool fullscreen() const;
    void SetFullscreen(bool value);
    /// Size of the GL drawing surface in pixels (larger than the window on high-density screens).
    void DrawableSize(int& width, int& height) const;
    /// Size of the window in the desktop's units, the ones SetSize and WindowSettings take.
    void Size(int& width, int& height) const;
    /// Resizes the window; used headless so the offscreen surface follows the game's screen size.
    void SetSize(int width, int height);
    /// F11, or Enter with Alt held, read from the keyboard state the input service pumps.
    bool FullscreenKeyPressed() const;
    void SwapBuffers();

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace rp
