/*
 * Opens an SDL window with an OpenGL 3.3 core context, on the desktop or offscreen, and owns both
 * until destruction. Open works in stages: choose the video driver, start SDL video, create window
 * and context, check the GL version, set the swap interval. A failure up to the version check
 * undoes the stages before it, fills `error` and returns null, so a Window that exists has a
 * window and a context. The remaining methods go through SDL or report flags that Open and
 * SetFullscreen recorded.
 */
#include "platform/render/Window.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/render/DriverAllocations.h"

namespace rp {

// Defined here so that the header needs no SDL types. `vsync` tells whether the driver accepted a
// swap interval, not what the settings asked for.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool vsync = false;
    bool fullscreen = false;
};

namespace {
std::string Remedy(bool headless) {
    return headless ? "install Mesa's EGL and GL drivers (libegl-mesa0, libgl1-mesa-dri)"
                    : "run on a display with OpenGL 3.3 drivers, or add --headless to render offscreen";
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->headless = settings.headless;
    // Left to itself SDL tries a console driver first; headless must be the offscreen one, even
    // when the environment names another. A window takes whatever driver the desktop offers.
    if (settings.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        // Drops the override an earlier headless Open may have left, so that SDL_VIDEODRIVER from
        // the environment counts again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // A desktop names its display in the environment. Without one SDL's probes only print
        // their own complaints (the Wayland library's about its runtime folder) before failing;
        // whoever means a console driver names it in SDL_VIDEODRIVER.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            error = "no display to open a window on: " + Remedy(false);
            return nullptr;
        }
    }
    {
        // Being a named local, it lives through SDL's start and the creation of window and
        // context, and ends with this block.
        DriverAllocations driver;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL video (") + SDL_GetError() + "): " + Remedy(settings.headless);
            return nullptr;
        }
        // Without a display SDL falls back to a surface nobody sees; a player would stare at nothing.
        std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // SDL video has started by now, so this exit has to shut it down again. Headless skips the
        // test because offscreen is what it asked for.
        if (!settings.headless && (videoDriver == "offscreen" || videoDriver == "dummy")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            error = "no display to open a window on: " + Remedy(false);
            return nullptr;
        }
        // SDL reads these attributes while creating the window and context, so they must be set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!settings.headless) flags |= SDL_WINDOW_RESIZABLE;
        if (settings.fullscreen && !settings.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.width, settings.height, flags);
        if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    }
    // The message is built before the clean-up, whose SDL calls could replace the error text. A
    // window whose context failed still has to be destroyed.
    if (!impl->window || !impl->context) {
        error =
            std::string("cannot create an OpenGL 3.3 context (") + SDL_GetError() + "): " + Remedy(settings.headless);
        if (impl->window) SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Needs the current context, which SDL_GL_CreateContext has just set. The version is major
    // times ten plus minor: 21 fails the test and is reported as 2.1.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed: " + Remedy(settings.headless);
        SDL_GL_DeleteContext(impl->context);
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->fullscreen = settings.fullscreen && !settings.headless;
    // A swap interval call returns 0 on success, so plain vsync is tried only after adaptive is
    // refused, and `vsync` stays false when both are.
    if (!settings.headless && settings.vsync) {
        // Adaptive sync where the driver has it, plain vsync otherwise.
        impl->vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Tears down in reverse order of creation: the context needs its window, and both need the video
// subsystem.
Window::~Window() {
    DriverAllocations driver;
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::headless() const { return impl_->headless; }
bool Window::vsyncActive() const { return impl_->vsync; }
bool Window::fullscreen() const { return impl_->fullscreen; }

void Window::SetFullscreen(bool value) {
    if (impl_->headless || value == impl_->fullscreen) return;
    // The flag follows only a successful switch, so after a refusal fullscreen() still tells the
    // old state and the same call can be tried again.
    if (SDL_SetWindowFullscreen(impl_->window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        impl_->fullscreen = value;
    }
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(impl_->window, &width, &height); }

void Window::Size(int& width, int& height) const { SDL_GetWindowSize(impl_->window, &width, &height); }

void Window::SetSize(int width, int height) { SDL_SetWindowSize(impl_->window, width, height); }

// Stays true for as long as the keys are held, so a caller that toggles must detect the change
// itself. The key array belongs to SDL and must not be freed.
bool Window::FullscreenKeyPressed() const {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    bool alt = keys[SDL_SCANCODE_LALT] || keys[SDL_SCANCODE_RALT];
    return keys[SDL_SCANCODE_F11] || (alt && (keys[SDL_SCANCODE_RETURN] || keys[SDL_SCANCODE_KP_ENTER]));
}

void Window::SwapBuffers() {
    DriverAllocations driver;
    SDL_GL_SwapWindow(impl_->window);
}

}  // namespace rp
