#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rp {

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledTime, RealTime, Condition };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> condition;
    std::int64_t suspendedFrame = 0;
};

/// A coroutine that the engine resumes on the main thread, between Update and LateUpdate.
/// Write it as a function returning Routine that uses co_await NextFrame(), Seconds(s),
/// RealDelay(ms) or Until(predicate). It must test its Refs after every wait.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The game's code does not throw; an escaped exception is a bug worth stopping at.
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    void Resume() { handle_.resume(); }
    RoutineWait& wait() { return handle_.promise().wait; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
std::int64_t CurrentFrame();
double CurrentScaledTime();
double CurrentRealTime();

template <class Fill>
struct WaitAwaiter {
    Fill fill;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineWait& w = h.promise().wait;
        w = RoutineWait{};
        fill(w);
        w.suspendedFrame = CurrentFrame();
    }
    void await_resume() const noexcept {}
};
template <class Fill>
WaitAwaiter<Fill> MakeWait(Fill f) {
    return WaitAwaiter<Fill>{std::move(f)};
}
}  // namespace detail

/// Resumes on the next frame.
inline auto NextFrame() {
    return detail::MakeWait([](RoutineWait& w) { w.kind = RoutineWait::Kind::NextFrame; });
}
/// Resumes once `seconds` of scaled time have passed; stands still while the time scale is 0.
inline auto Seconds(float seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::ScaledTime;
        w.until = detail::CurrentScaledTime() + seconds;
    });
}
/// Resumes once `milliseconds` of real time have passed, whatever the time scale.
inline auto RealDelay(int milliseconds) {
    return detail::MakeWait([milliseconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::RealTime;
        w.until = detail::CurrentRealTime() + milliseconds / 1000.0;
    });
}
/// Resumes on the first frame on which `condition` holds.
inline auto Until(std::function<bool()> condition) {
    return detail::MakeWait([c = std::move(condition)](RoutineWait& w) mutable {
        w.kind = RoutineWait::Kind::Condition;
        w.condition = std::move(c);
    });
}

}  // namespace rp
