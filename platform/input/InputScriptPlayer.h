#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputScript.h"

namespace rp {

class InputSystem;

/// Plays an InputScript into the input service as real time passes. Taps press on one frame and
/// release on the next; drags press, move every frame along a straight line and release.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    /// Fires everything due after `dt` more seconds.
    void Advance(float dt, InputSystem& input);
    bool finished() const { return next_ >= script_.events().size() && drags_.empty() && taps_.empty(); }

private:
    struct ActiveDrag {
        InputScript::Event event;
        double start;
        int finger;
    };
    static constexpr int kFirstFinger = 100;  // clear of real fingers
    int NextFinger();

    InputScript script_;
    std::size_t next_ = 0;
    double elapsed_ = 0;
    std::vector<ActiveDrag> drags_;
    std::vector<std::pair<int, Vector2>> taps_;  // finger and pixel point, released next frame
    int fingerSerial_ = 0;
};

}  // namespace rp
