#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/DebugLog.h"
#include "platform/app/EngineService.h"
#include "platform/app/Screen.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/TimerQueue.h"

namespace rp {

struct EngineSettings {
    bool headless = false;
    float fixedDeltaTime = 0.02f;   ///< seconds per physics step
    int maxFixedStepsPerFrame = 8;  ///< a long hitch drops time rather than spiralling
    std::uint32_t seed = 1;
    std::string prefsPath;  ///< empty: the user's data directory; ":memory:" keeps nothing
    DebugLogSettings log;
    /// Background work (navigation tiles) lands a fixed number of frames after it was asked for,
    /// the main thread waiting for it if need be, so a run's outcome does not depend on the
    /// machine's speed. Headless and fixed-frame-time runs; windowed play takes work as it comes.
    bool deterministic = false;

    /// A run that shows, plays and keeps nothing: headless, deterministic, preferences in memory,
    /// no console log. What tests and benchmarks start from.
    static EngineSettings Headless() {
        EngineSettings s;
        s.headless = true;
        s.prefsPath = ":memory:";
        s.log.toConsole = false;
        s.deterministic = true;
        return s;
    }
};

/// One running game: the clock, the objects and their scenes, timers, routines, the log, the
/// preference store and the services. There is one current engine at a time; the static faces
/// (Time, Random, PlayerPrefs, SceneManager, Debug) reach it through Current().
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    const EngineSettings& settings() const { return settings_; }
    DebugLog& log() { return log_; }
    Clock& clock() { return clock_; }
    TimerQueue& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }
    RandomSource& random() { return random_; }
    World& world() { return world_; }
    SceneLoader& scenes() { return scenes_; }
    PreferenceStore& prefs() { return prefs_; }
    ScreenState& screen() { return screen_; }

    template <class S, class... Args>
    S& AddService(Args&&... args) {
        auto owned = std::make_unique<S>(std::forward<Args>(args)...);
        S& s = *owned;
        std::size_t slot = ServiceSlot<S>();
        if (slots_.size() <= slot) slots_.resize(slot + 1, nullptr);
        slots_[slot] = &s;
        services_.push_back(std::move(owned));
        return s;
    }
    /// The service of type S, or nullptr when this engine runs without it.
    template <class S>
    S* GetService() const {
        std::size_t slot = ServiceSlot<S>();
        return slot < slots_.size() ? static_cast<S*>(slots_[slot]) : nullptr;
    }

    /// Advances the game by one frame that lasted `unscaledDeltaTime` real seconds.
    void RunFrame(float unscaledDeltaTime);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    static std::size_t NextServiceSlot();
    template <class S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }

    static Engine* current_;
    Engine* previous_;
    EngineSettings settings_;
    DebugLog log_;
    Clock clock_;
    ScreenState screen_;
    TimerQueue timers_;
    RoutineScheduler routines_;
    RandomSource random_;
    PreferenceStore prefs_;
    World world_;
    SceneLoader scenes_;
    std::vector<std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> slots_;
    bool quitRequested_ = false;
};

}  // namespace rp
