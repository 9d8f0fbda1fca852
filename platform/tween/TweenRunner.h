#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace rp {

class Object;

/// What a tween animates: `begin` reads the start value when the delay ends, `apply` writes the
/// value for eased progress u (0 at the start value, 1 at the end value, beyond for overshoot).
/// The tween ends quietly when `target` dies.
struct TweenSpec {
    LifeHandle target;
    std::function<void()> begin;
    std::function<void(float u)> apply;
    float duration = 0.0f;  ///< seconds; 0 lands on the end value on the first frame
};

/// Advances every tween once a frame, after LateUpdate, so a tween's value is what gets drawn.
class TweenRunner : public EngineService {
public:
    Tween Start(TweenSpec plan);
    /// Kills every tween whose target is `target`; returns how many were running.
    int KillTweensOf(const Object& target, bool complete = false);
    void KillAll();
    /// Tweens running or waiting for their delay.
    int activeCount() const;

    void AfterLateUpdate() override;

    // Called through Tween handles.
    void SetEase(std::uint64_t id, Ease ease);
    void SetDelay(std::uint64_t id, float seconds);
    void SetUnscaledTime(std::uint64_t id, bool unscaled);
    void SetOnComplete(std::uint64_t id, std::function<void()> action);
    void Kill(std::uint64_t id, bool complete);
    bool IsActive(std::uint64_t id) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        TweenSpec plan;
        Ease ease = Ease::OutQuad;
        float delay = 0.0f;
        float elapsed = 0.0f;
        bool unscaled = false;
        bool begun = false;
        bool done = false;
        std::function<void()> onComplete;
    };
    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    /// Applies the end value and runs the callback; the entry is dropped after the frame's pass.
    void Finish(Entry& e);
    void Advance(Entry& e, float dt);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace rp
