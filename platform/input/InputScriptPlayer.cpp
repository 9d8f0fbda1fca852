/*
 * Steps through a sorted script by accumulated time and turns due events into Inject calls on the
 * InputSystem. Each Advance releases the taps of the call before, moves running drags, then fires
 * new events, so every press lasts at least until the next call.
 */
#include "platform/input/InputScriptPlayer.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/input/InputSystem.h"

namespace rp {

namespace {

// Uses the screen size at the moment of the call, so a running drag follows a resize.
Vector2 ToPixels(Vector2 fraction) {
    return {fraction.x * static_cast<float>(Screen::width()), fraction.y * static_cast<float>(Screen::height())};
}

}  // namespace

// Ids run from 100 to 199 and then repeat, so overlapping presses get different fingers.
int InputScriptPlayer::NextFinger() { return kFirstFinger + (fingerSerial_++ % 100); }

void InputScriptPlayer::Advance(float dt, InputSystem& input) {
    for (const auto& [finger, point] : taps_) input.InjectPointerUp(finger, point);
    taps_.clear();

    elapsed_ += dt;
    // Drags already under way move first, so one that ends now releases before new presses.
    for (auto it = drags_.begin(); it != drags_.end();) {
        const InputScript::Event& e = it->event;
        // Measured from the scheduled time, so a late frame does not stretch the drag: start 1,
        // duration 0.5 and elapsed 1.25 give t = 0.5. A zero duration ends at once.
        float t = e.duration > 0 ? static_cast<float>((elapsed_ - it->start) / e.duration) : 1.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        Vector2 at = ToPixels(e.from + (e.to - e.from) * t);
        input.InjectPointerMove(it->finger, at);
        if (t >= 1.0f) {
            input.InjectPointerUp(it->finger, at);
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }

    const auto& events = script_.events();
    // The small margin absorbs rounding from adding up frame times.
    while (next_ < events.size() && events[next_].time <= elapsed_ + 1e-9) {
        const InputScript::Event& e = events[next_++];
        switch (e.kind) {
            case InputScript::Kind::Key:
                input.InjectKey(e.key, e.down);
                break;
            case InputScript::Kind::Axis:
                input.InjectAxis(e.axis, e.value);
                break;
            case InputScript::Kind::Tap: {
                int finger = NextFinger();
                input.InjectPointerDown(finger, ToPixels(e.from));
                taps_.push_back({finger, ToPixels(e.from)});
                break;
            }
            case InputScript::Kind::Drag: {
                int finger = NextFinger();
                input.InjectPointerDown(finger, ToPixels(e.from));
                // Added after the loop above has run, so its first move comes with the next call.
                drags_.push_back({e, e.time, finger});
                break;
            }
            case InputScript::Kind::Scroll:
                input.InjectMouseScroll(e.value);
                break;
            case InputScript::Kind::Quit:
                Engine::Current().RequestQuit();
                break;
        }
    }
}

}  // namespace rp
