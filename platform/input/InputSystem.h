#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/input/InputSettings.h"
#include "platform/input/KeyTable.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

namespace rp {

class InputScript;
class InputScriptPlayer;

/// Keyboard, mouse, touch and gamepad, read once a frame before anything else runs. It owns SDL's
/// event pump when a window exists: it keeps Screen in step with the window, asks the engine to
/// quit when the window closes and hands pointers to the UI. Tests and scripts inject input that
/// takes effect at the start of the next frame, exactly like a device's.
class InputSystem : public EngineService {
public:
    explicit InputSystem(InputSettings settings = {});
    ~InputSystem() override;

    const InputSettings& settings() const { return settings_; }

    void PollInput() override;

    // Injected input, applied at the start of the next frame. Pointers are touches.
    void InjectKey(KeyCode key, bool down);
    /// Holds an axis at `value` (added to the devices' value) until injected again.
    void InjectAxis(std::string_view axis, float value);
    /// Turns the mouse wheel by `notches` (positive away from the player) in the next frame.
    void InjectMouseScroll(float notches);
    void InjectPointerDown(int fingerId, Vector2 screenPixels);
    void InjectPointerMove(int fingerId, Vector2 screenPixels);
    void InjectPointerUp(int fingerId, Vector2 screenPixels);
    /// Plays a timed script from the next frame on, replacing any script playing.
    void PlayScript(const InputScript& script);
    bool scriptPlaying() const;

    // The on-screen controls write here.
    void SetVirtualKey(KeyCode key, bool held);
    /// A held axis value (the joystick's), until set again.
    void SetVirtualAxis(std::string_view axis, float value);
    /// A one-frame axis delta (a swipe's), added up over the frame.
    void AddVirtualAxisDelta(std::string_view axis, float delta);

    /// Keys from the keyboard, the mouse and injection.
    const KeyTable& deviceKeys() const { return deviceKeys_; }
    /// Keys from the on-screen buttons and the gamepad.
    const KeyTable& virtualKeys() const { return virtualKeys_; }
    Vector2 mousePosition() const { return mousePosition_; }
    /// Mouse movement this frame in pixels, y up.
    Vector2 mouseDelta() const { return mouseDelta_; }
    /// Mouse wheel notches this frame, positive away from the player.
    float mouseScroll() const { return mouseScroll_; }
    /// True while the mouse is captured for look (relative mode).
    bool mouseCaptured() const { return mouseCaptured_; }
    /// Asks for the mouse to look without a button held: the pointer is captured while this is
    /// set and the window has focus, and given back the moment either stops being true.
    void SetMouseLook(bool wanted);
    bool mouseLookWanted() const { return mouseLookWanted_; }
    const std::vector<Touch>& touches() const { return touches_; }

    /// An axis from the keyboard, mouse, gamepad and injection; `smoothed` ramps the key part.
    /// Look axes add the mouse's movement this frame to the stick's and the injected tilt's
    /// rate over this frame.
    /// `anyMouse`: count mouse movement even while it is not captured for look.
    float DeviceAxis(std::string_view axis, bool smoothed, bool anyMouse) const;
    /// An axis from the on-screen controls.
    float VirtualAxis(std::string_view axis) const;

private:
    struct Sdl;
    void BeginFrame();
    void Queue(std::function<void()> action) { queued_.push_back(std::move(action)); }
    void TouchDown(int finger, Vector2 p);
    void TouchMove(int finger, Vector2 p);
    void TouchUp(int finger, Vector2 p);
    void PumpSdl();
    void UpdateMouseCapture();
    void UpdateKeyAxes(float dt);
    float KeyAxisRaw(int axis) const;
    float StickAxis(int axis) const;

    InputSettings settings_;
    KeyTable deviceKeys_;
    KeyTable virtualKeys_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    float mouseScroll_ = 0.0f;
    bool mouseCaptured_ = false;
    bool mouseLookWanted_ = false;
    bool captureAsked_ = false;  // what relative mode was last asked to be
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> injectedAxes_;
    std::map<std::string, float, std::less<>> virtualAxes_;
    std::map<std::string, float, std::less<>> virtualDeltas_;
    float keyAxes_[2] = {0, 0};  // smoothed Horizontal, Vertical from keys
    float stick_[6] = {};        // left x, left y, right x, right y (y up), left and right trigger
    float frameSeconds_ = 0.0f;  // this frame's real length: what turns a look rate into look
    std::vector<std::function<void()>> queued_;
    std::unique_ptr<InputScriptPlayer> script_;
    std::unique_ptr<Sdl> sdl_;
};

}  // namespace rp
