/*
 * Runs a game frame by frame: RunFrame moves the clock, then takes services, objects, timers and
 * routines through one fixed order. Constructing an engine makes it current and remembers the one
 * before, which the destructor puts back, so nested engines must end in reverse order.
 */
#include "platform/app/Engine.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace rp {

Engine* Engine::current_ = nullptr;

// Slot numbers are shared by the whole process, so a service type has the same index in every
// engine.
std::size_t Engine::NextServiceSlot() {
    static std::size_t next = 0;
    return next++;
}

Engine::Engine(EngineSettings settings)
    : previous_(std::exchange(current_, this)),
      settings_(std::move(settings)),
      log_(settings_.log),
      routines_(clock_),
      random_(settings_.seed),
      prefs_(settings_.prefsPath, log_),
      world_(timers_, routines_),
      scenes_(world_) {
    clock_.fixedDeltaTime = settings_.fixedDeltaTime;
}

Engine::~Engine() {
    // Components release their service handles in OnDisable/OnDestroy, so objects go first.
    world_.DestroyAll();
    routines_.Clear();
    // Last added goes first, so a service being destroyed can still use those added before it.
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->reset();
    services_.clear();
    slots_.clear();
    current_ = previous_;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running");
    return *current_;
}

void Engine::RunFrame(float unscaledDeltaTime) {
    Clock& c = clock_;
    float realDt = std::max(unscaledDeltaTime, 0.0f);
    ++c.frameCount;
    c.unscaledDeltaTime = realDt;
    c.unscaledTime += realDt;
    c.deltaTime = std::min(realDt, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    timers_.SetNow(c.time);

    // A hook must not add a service: growing services_ would invalidate the iterators of these
    // loops.
    for (auto& s : services_) s->PollInput();

    world_.RunPendingStarts();
    c.fixedAccumulator += c.deltaTime;
    int steps = 0;
    while (c.fixedAccumulator >= c.fixedDeltaTime && steps < settings_.maxFixedStepsPerFrame) {
        c.inFixedStep = true;
        c.fixedTime += c.fixedDeltaTime;
        world_.FixedUpdate();
        for (auto& s : services_) s->FixedStep(c.fixedDeltaTime);
        c.inFixedStep = false;
        c.fixedAccumulator -= c.fixedDeltaTime;
        ++steps;
    }
    // At the step limit the backlog shrinks to one step at most: with 0.02 s steps and a limit of
    // 8, 0.25 s runs 0.16 and keeps 0.02 of the remaining 0.09.
    if (steps == settings_.maxFixedStepsPerFrame)
        c.fixedAccumulator = std::min(c.fixedAccumulator, 0.0 + c.fixedDeltaTime);

    world_.RunPendingStarts();
    world_.Update();
    timers_.Tick(c.time);
    routines_.Tick();
    world_.LateUpdate();
    for (auto& s : services_) s->AfterLateUpdate();
    for (auto& s : services_) s->Render();

    world_.FlushDestroyed();
    scenes_.EndOfFrame();
    for (auto& s : services_) s->EndOfFrame();
}

}  // namespace rp
