/*
 * Runs coroutines from a list of entries: Start resumes a new one at once, and Tick resumes those
 * whose wait is over. Stopping only sets a flag; the entry and its coroutine frame go at the end
 * of Tick, so a routine may stop itself while it runs.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/time/Clock.h"

namespace rp {

namespace detail {
std::int64_t CurrentFrame() { return Engine::Current().clock().frameCount; }
double CurrentScaledTime() { return Engine::Current().clock().time; }
double CurrentRealTime() { return Engine::Current().clock().unscaledTime; }
}  // namespace detail

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    if (routine.done()) return {};
    std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, std::move(routine), Ref<Component>(owner), owner != nullptr});
    Resume(entries_.size() - 1);
    return RoutineHandle{id};
}

void RoutineScheduler::Resume(std::size_t index) {
    // The routine may start others while it runs, which can move entries_; nothing here touches
    // the entry once the resume has begun.
    entries_[index].routine.Resume();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e.id == handle.id) e.stopped = true;
    }
}

void RoutineScheduler::StopOwnedBy(const Component& owner) {
    for (auto& e : entries_) {
        if (e.hasOwner && e.owner.get() == &owner) e.stopped = true;
    }
}

bool RoutineScheduler::Ready(Entry& e) const {
    RoutineWait& w = e.routine.wait();
    // A wait begun in frame 10 is first looked at in frame 11, even Seconds(0), and its condition
    // is not called before then.
    if (clock_.frameCount <= w.suspendedFrame) return false;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::ScaledTime:
            return clock_.time >= w.until;
        case RoutineWait::Kind::RealTime:
            return clock_.unscaledTime >= w.until;
        case RoutineWait::Kind::Condition:
            // An empty predicate counts as met.
            return !w.condition || w.condition();
    }
    return true;
}

void RoutineScheduler::Tick() {
    // Routines started during this loop land past n and have already run to their first wait in
    // Start, so they are left for the next Tick.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.routine.done()) continue;
        // hasOwner tells a routine whose owner has gone from a detached one, whose Ref is empty
        // from the start.
        if (e.hasOwner && !e.owner) {
            e.stopped = true;
            continue;
        }
        if (Ready(e)) Resume(i);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped || e.routine.done(); });
}

RoutineHandle StartDetachedRoutine(Routine routine) {
    return Engine::Current().routines().Start(std::move(routine), nullptr);
}

}  // namespace rp
