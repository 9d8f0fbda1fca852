#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace rp {

class TweenRunner;

/// Handle of one tween. The setters chain and take effect at once; on a handle whose tween has
/// finished or been killed they do nothing, so callers may keep handles without tracking them.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    /// Seconds to wait before the tween starts; the start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    /// Follow real time, so the tween runs while the game is paused (time scale 0).
    Tween& SetUnscaledTime(bool unscaled = true);
    /// Runs once, after the end value is applied.
    Tween& OnComplete(std::function<void()> action);
    /// Stops the tween where it is; with `complete`, jumps to the end value and runs the callback.
    void Kill(bool complete = false);
    /// True until the tween finishes, is killed or loses its target.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenRunner;
    Tween(TweenRunner* runner, std::uint64_t id) : runner_(runner), id_(id) {}
    TweenRunner* runner_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace rp
