/*
 * Gathers injected, SDL and on-screen input into one state per frame. PollInput fixes the order:
 * BeginFrame drops what lasts a single frame, the script and queued actions run, PumpSdl applies
 * the platform's events, and UpdateKeyAxes then ramps the key axes from the resulting keys.
 * Keyboard, mouse and injected keys go into one key table, pad buttons and on-screen controls into
 * another. Touches and the left mouse button are also forwarded to UiEventSystem when there is
 * one. DeviceAxis and VirtualAxis add up their sources when asked.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/app/Trace.h"
#include "platform/input/AxisNames.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/SwipeArea.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEventSystem.h"

namespace rp {

namespace {

// AxisOf casts a name's position straight to this type, and the first two values also index
// keyAxes_ and stick_, so the order matters and kOther stays last.
enum Axis { kHorizontal, kVertical, kMouseX, kMouseY, kOther };

// The enumeration follows kAxisNames.
Axis AxisOf(std::string_view name) {
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (kAxisNames[i] == name) return static_cast<Axis>(i);
    return kOther;
}

template <class Map>
float Lookup(const Map& m, std::string_view key) {
    // An axis nobody has set reads 0, and find adds no entry, as operator[] would.
    auto it = m.find(key);
    return it == m.end() ? 0.0f : it->second;
}

UiEventSystem* Ui() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetService<UiEventSystem>() : nullptr;
}

KeyCode FromSdl(SDL_Keycode k) {
    // The three ranges rely on both enumerations running consecutively: SDLK_c becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back key arrives as AC_BACK
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// Pad buttons as the keys the on-screen controls report, so the game reads one set of keys.
KeyCode FromPad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::Mouse0;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::LeftShift;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

}  // namespace

/// SDL-side state: open pads, the fingers' small ids and the window's point-to-pixel scale.
struct InputSystem::Sdl {
    // Set at the first attempt to start pad support, whether or not it succeeds.
    bool padsReady = false;
    bool screenSynced = false;
    // Pixels per window point: 2 when a window 1200 points wide has 2400 pixels.
    float pointScale = 1.0f;
    // Keyed by instance id, because that is what SDL's removal event carries.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::map<SDL_FingerID, int> fingers;
    bool mouseOnWidget = false;

    ~Sdl() {
        for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    }
    // Gives a finger the smallest free id: with 0 and 2 taken, the next one is 1. Without
    // `create`, an unknown finger gives -1, which lets callers ignore fingers forgotten when focus
    // was lost.
    int FingerIndex(SDL_FingerID id, bool create) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        if (!create) return -1;
        int index = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == index; })) ++index;
        fingers[id] = index;
        return index;
    }
};

InputSystem::InputSystem(InputSettings settings) : settings_(settings), sdl_(std::make_unique<Sdl>()) {}

InputSystem::~InputSystem() {
    // Gives the cursor back, unless SDL's video has already been shut down.
    if (mouseCaptured_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// The Inject calls queue their work for PollInput to run after BeginFrame. Applied at once, a
// touch injected between frames would turn from Began to Stationary before anyone read it.
void InputSystem::InjectKey(KeyCode key, bool down) {
    Queue([this, key, down] { deviceKeys_.Set(key, KeyTable::Injected, down); });
}

void InputSystem::InjectAxis(std::string_view axis, float value) {
    // The name is copied because the view may be gone when the action runs. The value holds until
    // the next injection; BeginFrame does not clear it.
    Queue([this, name = std::string(axis), value] { injectedAxes_[name] = std::clamp(value, -1.0f, 1.0f); });
}

void InputSystem::InjectMouseScroll(float notches) {
    // Added rather than set, so it sums with real wheel turns in the same frame.
    Queue([this, notches] { mouseScroll_ += notches; });
}

void InputSystem::InjectPointerDown(int fingerId, Vector2 p) {
    Queue([this, fingerId, p] { TouchDown(fingerId, p); });
}
void InputSystem::InjectPointerMove(int fingerId, Vector2 p) {
    Queue([this, fingerId, p] { TouchMove(fingerId, p); });
}
void InputSystem::InjectPointerUp(int fingerId, Vector2 p) {
    Queue([this, fingerId, p] { TouchUp(fingerId, p); });
}

// Replaces a script already playing; the new one starts from time zero.
void InputSystem::PlayScript(const InputScript& script) { script_ = std::make_unique<InputScriptPlayer>(script); }

bool InputSystem::scriptPlaying() const { return script_ && !script_->finished(); }

// The virtual setters act at once, unlike the Inject calls.
void InputSystem::SetVirtualKey(KeyCode key, bool held) { virtualKeys_.Set(key, KeyTable::OnScreen, held); }
void InputSystem::SetVirtualAxis(std::string_view axis, float value) {
    // Stays until set again, whereas the deltas below add up and are dropped by the next
    // BeginFrame.
    virtualAxes_.insert_or_assign(std::string(axis), value);
}
void InputSystem::AddVirtualAxisDelta(std::string_view axis, float delta) {
    virtualDeltas_[std::string(axis)] += delta;
}

void InputSystem::BeginFrame() {
    deviceKeys_.BeginFrame();
    virtualKeys_.BeginFrame();
    mouseDelta_ = {};
    mouseScroll_ = 0.0f;
    virtualDeltas_.clear();
    // Finished touches have been readable for one frame and go now. This must come before the loop
    // below, which would turn them into Stationary touches that never end.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void InputSystem::PollInput() {
    BeginFrame();
    // Unscaled, so slowed or paused game time does not hold up scripts or key ramps.
    float dt = Engine::Current().clock().unscaledDeltaTime;
    // Kept for DeviceAxis, which turns a tilt into this frame's look.
    frameSeconds_ = dt;
    // Before the swap, so what the script injects takes effect in this same frame.
    if (script_) script_->Advance(dt, *this);
    // Actions may queue more (a handler injecting a key); those wait for the next frame.
    std::vector<std::function<void()>> now;
    now.swap(queued_);
    for (auto& action : now) action();
    PumpSdl();
    UpdateKeyAxes(dt);
}

void InputSystem::TouchDown(int finger, Vector2 p) {
    // Keeps one entry per finger, even if a press arrives twice without a release.
    std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == finger; });
    touches_.push_back({finger, p, {}, TouchPhase::Began});
    if (UiEventSystem* ui = Ui()) ui->PointerDown(finger, p);
}

void InputSystem::TouchMove(int finger, Vector2 p) {
    for (Touch& t : touches_) {
        if (t.fingerId != finger) continue;
        // Measured before the position is replaced, and summed over the frame: moves from 10 to 13
        // to 18 give 8.
        t.deltaPosition += p - t.position;
        t.position = p;
        // A finger that lands and moves within one frame still reads as Began, so the new touch is
        // not missed.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    }
    if (UiEventSystem* ui = Ui()) ui->PointerMove(finger, p);
}

void InputSystem::TouchUp(int finger, Vector2 p) {
    for (Touch& t : touches_) {
        if (t.fingerId != finger) continue;
        t.deltaPosition += p - t.position;
        t.position = p;
        // The entry stays until the next BeginFrame so that the end can be read.
        t.phase = TouchPhase::Ended;
    }
    if (UiEventSystem* ui = Ui()) ui->PointerUp(finger, p);
}

void InputSystem::PumpSdl() {
    // Without a window, injected input still works; only the devices and the mouse capture are
    // skipped.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    Sdl& s = *sdl_;
    if (!s.padsReady) {
        // Set before the attempt, so a failure is not repeated each frame.
        s.padsReady = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();  // play on without pads
    }
    auto syncScreen = [&](SDL_Window* window) {
        if (!window) return;
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        // With no drawable size the window's own size is used, which makes the scale 1.
        if (pw <= 0 || ph <= 0) {
            pw = w;
            ph = h;
        }
        s.pointScale = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1.0f;
        // The same size again (the renderer resizing its offscreen surface to match) keeps the
        // safe area that was set with it.
        if (pw != Screen::width() || ph != Screen::height()) Screen::SetSize(pw, ph);
    };
    // Until the window reports a size, take it from the GL window or the first event from a window.
    auto syncOnce = [&](SDL_Window* window) {
        if (s.screenSynced || !window) return;
        s.screenSynced = true;
        syncScreen(window);
    };
    syncOnce(SDL_GL_GetCurrentWindow());
    // SDL counts points down from the top, the screen pixels up from the bottom: at scale 2 and
    // height 1440, point (100, 50) becomes (200, 1340).
    auto toPixels = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * s.pointScale,
                       static_cast<float>(Screen::height()) - static_cast<float>(y) * s.pointScale};
    };
    // Finger positions arrive as fractions of the window, so only the flip and the screen size
    // apply: (0.5, 0.25) on 1000 by 800 gives (500, 600).
    auto fingerPoint = [](float x, float y) {
        return Vector2{x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Engine::Current().RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // A reported size settles the matter, so syncOnce has nothing left to do.
                    s.screenSynced = true;
                    syncScreen(SDL_GetWindowFromID(e.window.windowID));
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Screen::SetFocused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Screen::SetFocused(false);
                    // Keys released while another window has focus never arrive; let go of all.
                    deviceKeys_.ReleaseAll(KeyTable::Keyboard | KeyTable::Mouse);
                    for (Touch& t : touches_) t.phase = TouchPhase::Canceled;
                    // Later motion or release of these fingers finds no id and is ignored, so a
                    // canceled touch cannot come back to life.
                    s.fingers.clear();
                    if (UiEventSystem* ui = Ui()) ui->CancelAll();
                    if (mouseCaptured_) SDL_SetRelativeMouseMode(SDL_FALSE);
                    mouseCaptured_ = false;
                    // Cleared with the capture itself, so UpdateMouseCapture asks again once focus
                    // returns.
                    captureAsked_ = false;
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    Engine::Current().RequestQuit();
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat of a held key is not a new press.
                if (e.key.repeat == 0)
                    deviceKeys_.Set(FromSdl(e.key.keysym.sym), KeyTable::Keyboard, e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches too
                syncOnce(SDL_GetWindowFromID(e.motion.windowID));
                mousePosition_ = toPixels(e.motion.x, e.motion.y);
                // Uses the relative motion, which keeps coming while a captured pointer stands
                // still. Several events in a frame add up, and y is flipped to point up.
                mouseDelta_ +=
                    Vector2{static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)} * s.pointScale;
                // The UI hears of moves only while the left button is held, as a drag; a captured
                // mouse is looking, not dragging.
                if ((e.motion.state & SDL_BUTTON_LMASK) && !mouseCaptured_) {
                    if (UiEventSystem* ui = Ui()) ui->PointerMove(PointerEventData::kMouse, mousePosition_);
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                // "Natural" scrolling reports the wheel turned the other way; undo it so a turn
                // away from the player reads the same on every desktop.
                mouseScroll_ +=
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                syncOnce(SDL_GetWindowFromID(e.button.windowID));
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                mousePosition_ = toPixels(e.button.x, e.button.y);
                UiEventSystem* ui = Ui();
                if (e.button.button == SDL_BUTTON_LEFT) {
                    if (down && mouseCaptured_) {
                        // The pointer is hidden and frozen while it looks: a click is a shot,
                        // never a press on whatever widget lies under the frozen spot.
                        s.mouseOnWidget = false;
                        deviceKeys_.Set(KeyCode::Mouse0, KeyTable::Mouse, true);
                    } else if (down) {
                        if (ui) ui->PointerDown(PointerEventData::kMouse, mousePosition_);
                        // A click on a widget is the widget's; it does not also fire the gun. The
                        // look area covers the screen, so it does not count.
                        Graphic* hit = ui ? ui->Raycast(mousePosition_) : nullptr;
                        s.mouseOnWidget = hit && !hit->GetComponentInParent<SwipeArea>();
                        if (!s.mouseOnWidget) deviceKeys_.Set(KeyCode::Mouse0, KeyTable::Mouse, true);
                    } else {
                        // Runs wherever the press went, so neither the UI's pointer nor the key
                        // stays down if capture changed in between.
                        if (ui) ui->PointerUp(PointerEventData::kMouse, mousePosition_);
                        deviceKeys_.Set(KeyCode::Mouse0, KeyTable::Mouse, false);
                        s.mouseOnWidget = false;
                    }
                } else if (e.button.button == SDL_BUTTON_RIGHT) {
                    // Holding this button can also capture the mouse; UpdateMouseCapture reads it
                    // after the event loop.
                    deviceKeys_.Set(KeyCode::Mouse1, KeyTable::Mouse, down);
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    deviceKeys_.Set(KeyCode::Mouse2, KeyTable::Mouse, down);
                }
                break;
            }
            case SDL_FINGERDOWN: {
                int id = s.FingerIndex(e.tfinger.fingerId, true);
                TouchDown(id, fingerPoint(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION: {
                int id = s.FingerIndex(e.tfinger.fingerId, false);
                if (id >= 0) TouchMove(id, fingerPoint(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                int id = s.FingerIndex(e.tfinger.fingerId, false);
                if (id >= 0) TouchUp(id, fingerPoint(e.tfinger.x, e.tfinger.y));
                // Frees the small id for the next finger.
                s.fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // Here `which` is a device index, not an instance id, so the id for the map is
                // asked from the opened pad.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    s.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = s.pads.find(e.cdevice.which); it != s.pads.end()) {
                    SDL_GameControllerClose(it->second);
                    s.pads.erase(it);
                    // A pad that is gone sends no releases, so its keys and sticks are let go
                    // here. The sticks are one shared set, so another pad's tilt reads 0 until it
                    // moves again.
                    virtualKeys_.ReleaseAll(KeyTable::Gamepad);
                    std::fill(std::begin(stick_), std::end(stick_), 0.0f);
                }
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // SDL's axis range ends at 32767, which becomes 1.
                float v = static_cast<float>(e.caxis.value) / 32767.0f;
                switch (e.caxis.axis) {
                    case SDL_CONTROLLER_AXIS_LEFTX:
                        stick_[0] = v;
                        break;
                    case SDL_CONTROLLER_AXIS_LEFTY:
                        stick_[1] = -v;
                        break;  // pads report down as positive
                    case SDL_CONTROLLER_AXIS_RIGHTX:
                        stick_[2] = v;
                        break;
                    case SDL_CONTROLLER_AXIS_RIGHTY:
                        stick_[3] = -v;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                        stick_[4] = v;
                        break;
                    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                        stick_[5] = v;
                        // The trigger acts as a button past half its travel: 16383 is still up,
                        // 16384 is down.
                        virtualKeys_.Set(KeyCode::Mouse0, KeyTable::Gamepad, v > 0.5f);
                        break;
                    default:
                        break;
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                virtualKeys_.Set(FromPad(e.cbutton.button), KeyTable::Gamepad, e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                break;
        }
    }
    // After the loop, so it sees the final button and focus state and switches at most once per
    // pump.
    UpdateMouseCapture();
}

// Just records the wish; the capture changes at the end of the next PumpSdl.
void InputSystem::SetMouseLook(bool wanted) { mouseLookWanted_ = wanted; }

// Only a focused window takes the pointer: capturing it for a window behind another would leave
// the player without a cursor anywhere.
void InputSystem::UpdateMouseCapture() {
    // Null means that no window of this program has the keyboard.
    bool focused = SDL_GetKeyboardFocus() != nullptr;
    bool aimHeld = settings_.captureMouseForLook && deviceKeys_.held(KeyCode::Mouse1);
    bool want = focused && (mouseLookWanted_ || aimHeld);
    // Asked once per change: a desktop that refuses relative mode is not asked again each frame.
    if (want == captureAsked_) return;
    captureAsked_ = want;
    bool done = SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) == 0;
    if (!done) SDL_ClearError();
    // captureAsked_ holds the wish and this the outcome, so after a refusal the mouse is treated
    // as free.
    mouseCaptured_ = done && want;
    Trace::Event("mouse_capture", {{"captured", mouseCaptured_}});
}

float InputSystem::KeyAxisRaw(int axis) const {
    // Two keys for the same direction count once, and opposite directions cancel: D with the right
    // arrow gives 1, D with A gives 0.
    auto either = [&](KeyCode k1, KeyCode k2) { return deviceKeys_.held(k1) || deviceKeys_.held(k2) ? 1.0f : 0.0f; };
    if (axis == kHorizontal) return either(KeyCode::D, KeyCode::RightArrow) - either(KeyCode::A, KeyCode::LeftArrow);
    return either(KeyCode::W, KeyCode::UpArrow) - either(KeyCode::S, KeyCode::DownArrow);
}

void InputSystem::UpdateKeyAxes(float dt) {
    for (int a = 0; a < 2; ++a) {
        float target = KeyAxisRaw(a);
        float& v = keyAxes_[a];
        // Reversing snaps through zero, so a quick left-right dodge does not drift.
        if (target != 0.0f && v * target < 0.0f) v = 0.0f;
        // At the default 3 per second a key takes a third of a second to reach full, and as long
        // to fall back.
        float rate = target != 0.0f ? settings_.keyAxisSensitivity : settings_.keyAxisGravity;
        float step = rate * dt;
        // Within one step the value lands on the target, so it cannot overshoot and swing around
        // it: with a step of 0.06, 0.97 goes to 1.
        v = std::fabs(target - v) <= step ? target : v + (target > v ? step : -step);
    }
}

float InputSystem::StickAxis(int axis) const {
    float v = stick_[axis];
    // The upper limit keeps the divisor below away from zero.
    float dz = std::clamp(settings_.stickDeadZone, 0.0f, 0.95f);
    if (std::fabs(v) < dz) return 0.0f;
    // Rescale past the dead zone so the stick still reaches ±1 at the rim.
    return std::copysign((std::fabs(v) - dz) / (1.0f - dz), v);
}

// `smoothed` picks ramped or immediate keys and affects the movement axes alone. `anyMouse`
// affects the look axes alone: when false, mouse movement counts only while captured.
float InputSystem::DeviceAxis(std::string_view name, bool smoothed, bool anyMouse) const {
    float injected = Lookup(injectedAxes_, name);
    switch (AxisOf(name)) {
        case kHorizontal:
        case kVertical: {
            int a = AxisOf(name) == kHorizontal ? 0 : 1;
            float keys = smoothed ? keyAxes_[a] : KeyAxisRaw(a);
            // Sources add up but stay in range: a held key plus a fully tilted stick is still 1.
            return std::clamp(keys + StickAxis(a) + injected, -1.0f, 1.0f);
        }
        case kMouseX:
        case kMouseY: {
            bool x = AxisOf(name) == kMouseX;
            float mouse =
                (anyMouse || mouseCaptured_) ? (x ? mouseDelta_.x : mouseDelta_.y) * settings_.mouseSensitivity : 0.0f;
            // An injected look is a held tilt, like the stick's: scripts time their turns in seconds.
            float tilt = StickAxis(x ? 2 : 3) + injected;
            // Mouse movement is already an amount, while a tilt is a rate and needs the frame
            // time: half tilt at 90 per second over 0.02 seconds adds 0.9. The sum is not clamped,
            // so fast swings keep their size.
            return mouse + tilt * settings_.stickLookRate * frameSeconds_;
        }
        case kOther:
            break;
    }
    // A name outside the four reads what was injected under it, or 0.
    return injected;
}

float InputSystem::VirtualAxis(std::string_view name) const {
    // A held on-screen value and this frame's movement can both feed one axis; the sum is not
    // clamped here.
    return Lookup(virtualAxes_, name) + Lookup(virtualDeltas_, name);
}

}  // namespace rp
