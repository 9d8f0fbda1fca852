/*
 * Feeds hand-made SDL events through SDL's own queue and checks what the input system, the screen
 * and the engine make of them. A test pushes events, steps the world so that the pump drains them,
 * then reads Input, TouchControls or Screen. Events pushed before the same step belong to one
 * frame, which matters for the checks on presses, releases and wheel notches that last a single
 * frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"

namespace rp::test {
namespace {

// Real SDL events through the real pump, on the offscreen video driver (no display needed).
class SdlEventPump : public ::testing::Test {
protected:
    // The driver variable must be set before SDL_Init, which picks the video driver, and the final
    // 1 overrides a value already in the environment. A skip here also skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window = SDL_CreateWindow("pump", 0, 0, 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        world.engine().AddService<UiEventSystem>();
    }
    void TearDown() override {
        // The window is null when SetUp skipped or failed before creating it.
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // SDL_PushEvent copies the event into the queue, so callers may change and push the same
    // struct again. It returns 1 when queued, 0 when an event filter dropped it and a negative
    // value on error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // The zeroed event has a repeat count of 0, so it stands for a fresh press unless the caller
    // sets it otherwise.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // Must be declared before input, whose initializer adds a service to this world's engine.
    TestWorld world;
    InputSystem& input = world.engine().AddService<InputSystem>();
    SDL_Window* window = nullptr;
};

TEST_F(SdlEventPump, KeysAndTheBackKey) {
    Push(Key(SDL_KEYDOWN, SDLK_w));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    world.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(TouchControls::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_TRUE(TouchControls::BackPressed());
    Push(Key(SDL_KEYUP, SDLK_w));
    // Escape was never released, so this second key-down is what SDL sends while a key is held.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;  // auto-repeat is no new press
    Push(repeat);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(TouchControls::BackPressed());
}

TEST_F(SdlEventPump, GamepadSticksAndButtons) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL counts a stick's Y axis downwards, so a negative value is forward and must come out as
    // +1 on "Vertical".
    axis.caxis.value = -32767;  // pushed forward
    Push(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // About 0.09 of full travel, which has to read as exactly 0 and not as a small drift.
    axis.caxis.value = 3000;  // inside the dead zone
    Push(axis);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    Push(button);
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Push(button);
    world.Step();
    // The tolerance leaves room for the scale: 32767 / 32768 is about 0.00003 short of 1.
    EXPECT_NEAR(TouchControls::GetAxisRaw("Vertical"), 1.0f, 1e-4f);
    EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(TouchControls::BackPressed());
    EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
}

TEST_F(SdlEventPump, MouseClickGoesToTheWidgetAndNotToTheGun) {
    SceneObject& c = SceneObject::Create("Canvas");
    c.AddComponent<RectTransform>();
    Canvas& canvas = c.AddComponent<Canvas>();
    SceneObject& b = SceneObject::Create("Button", &canvas.transform());
    auto& rt = b.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};  // the top-left corner, where SDL counts from
    // The button covers x and y from 0 to 300 in SDL's coordinates, so (20, 20) hits it and (600,
    // 400) misses.
    rt.sizeDelta = {300, 300};
    b.AddComponent<Image>();
    int clicks = 0;
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    world.Step();

    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.x = x;
        e.button.y = y;
        Push(e);
    };
    mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
    world.Step();
    // The widget took this press, so the game's own mouse button stays up.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // SDL's y of 20 in a window 480 high becomes 480 - 20 = 460.
    EXPECT_EQ(Input::mousePosition(), (Vector2{20, 460}));  // y counted from the bottom
    // The release completes the click on the button in the same frame as a new press outside it;
    // the two must not be mixed up, so clicks stays at 1 while the gun fires.
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    mouse(SDL_MOUSEBUTTONDOWN, 600, 400);  // open ground: this one fires
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
}

// A wheel turned away from the player reads positive, for one frame, whichever way the desktop
// sets its scrolling.
TEST_F(SdlEventPump, MouseWheelNotchesLastOneFrameAndIgnoreNaturalScrolling) {
    const auto wheel = [](int y, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = y;
        e.wheel.direction = direction;
        return e;
    };
    // Two notches within one frame add up to 2.
    Push(wheel(1, SDL_MOUSEWHEEL_NORMAL));
    Push(wheel(1, SDL_MOUSEWHEEL_NORMAL));
    world.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), 2.0f);
    // SDL reports flipped scrolling with the sign reversed, so 1 here means one notch the other
    // way and reads -1.
    Push(wheel(1, SDL_MOUSEWHEEL_FLIPPED));
    world.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), -1.0f);
    world.Step();
    EXPECT_EQ(Input::mouseScrollDelta(), 0.0f);
}

TEST_F(SdlEventPump, WindowResizeAndClose) {
    SDL_SetWindowSize(window, 800, 600);
    // The pushed event leaves its data1 and data2 at zero, so the 800 by 600 expected below cannot
    // come from it and has to be that of the window itself.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.windowID = SDL_GetWindowID(window);
    Push(resized);
    world.Step();
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 800, 600}));

    // Checked before the quit event goes in, to show that the resize alone does not end the run.
    EXPECT_FALSE(world.engine().quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    world.Step();
    EXPECT_TRUE(world.engine().quitRequested());
}

}  // namespace
}  // namespace rp::test
