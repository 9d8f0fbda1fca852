/*
 * Keeps the running tweens in one vector and moves each forward once per frame. Handles reach an
 * entry by id, through a lookup that ignores finished ones. Ending a tween only sets its done
 * flag; the entry itself is erased at the end of the frame's pass, so indices stay valid while
 * callbacks run.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/time/Clock.h"

namespace rp {

Tween TweenRunner::Start(TweenSpec plan) {
    Entry e;
    e.id = nextId_++;
    e.plan = std::move(plan);
    e.plan.duration = std::max(e.plan.duration, 0.0f);
    entries_.push_back(std::move(e));
    return Tween(this, entries_.back().id);
}

// The pointer holds only until entries_ grows or is erased from, so look the id up again after
// running a callback.
TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
    for (Entry& e : entries_) {
        if (e.id == id && !e.done) return &e;
    }
    return nullptr;
}

const TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) const { return const_cast<TweenRunner*>(this)->Find(id); }

void TweenRunner::SetEase(std::uint64_t id, Ease ease) {
    if (Entry* e = Find(id)) e->ease = ease;
}
void TweenRunner::SetDelay(std::uint64_t id, float seconds) {
    if (Entry* e = Find(id)) e->delay = std::max(seconds, 0.0f);
}
void TweenRunner::SetUnscaledTime(std::uint64_t id, bool unscaled) {
    if (Entry* e = Find(id)) e->unscaled = unscaled;
}
void TweenRunner::SetOnComplete(std::uint64_t id, std::function<void()> action) {
    if (Entry* e = Find(id)) e->onComplete = std::move(action);
}

bool TweenRunner::IsActive(std::uint64_t id) const {
    const Entry* e = Find(id);
    return e && e->plan.target.alive();
}

void TweenRunner::Kill(std::uint64_t id, bool complete) {
    Entry* e = Find(id);
    if (!e) return;
    if (complete && e->plan.target.alive()) {
        Finish(*e);
    } else {
        e->done = true;
    }
}

int TweenRunner::KillTweensOf(const Object& target, bool complete) {
    // Collect ids first: a completion callback may start or kill tweens.
    std::vector<std::uint64_t> ids;
    for (const Entry& e : entries_) {
        if (!e.done && e.plan.target == target.life()) ids.push_back(e.id);
    }
    // Kill looks each id up afresh, so a tween that an earlier callback already ended is skipped,
    // though it still counts in the result.
    for (std::uint64_t id : ids) Kill(id, complete);
    return static_cast<int>(ids.size());
}

void TweenRunner::KillAll() {
    // Flags instead of clearing, because a callback may call this in the middle of the pass. No
    // completion callback runs.
    for (Entry& e : entries_) e.done = true;
}

int TweenRunner::activeCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return !e.done && e.plan.target.alive(); }));
}

void TweenRunner::Finish(Entry& e) {
    // A tween completed during its delay hasn't read its start value yet, and apply blends from
    // that value.
    if (!e.begun && e.plan.begin) e.plan.begin();
    e.begun = true;
    if (e.plan.apply) e.plan.apply(1.0f);
    // Set before the callback, so inside it the handle already reads as inactive.
    e.done = true;
    // Moved out first: the callback may start tweens, which can reallocate entries_.
    if (auto action = std::move(e.onComplete)) action();
}

void TweenRunner::Advance(Entry& e, float dt) {
    if (!e.plan.target.alive()) {
        e.done = true;
        return;
    }
    if (e.delay > 0.0f) {
        // With 0.1 s of delay left and a 0.25 s frame, delay becomes -0.15 and the tween advances
        // by 0.15 s.
        e.delay -= dt;
        if (e.delay > 0.0f) return;
        dt = -e.delay;  // the part of this frame after the wait counts toward the tween
        e.delay = 0.0f;
    }
    if (!e.begun) {
        if (e.plan.begin) e.plan.begin();
        e.begun = true;
    }
    e.elapsed += dt;
    // Also catches a duration of 0, which would otherwise be the divisor below.
    if (e.elapsed >= e.plan.duration) {
        Finish(e);
        return;
    }
    float u = EaseValue(e.ease, e.elapsed / e.plan.duration);
    if (e.plan.apply) e.plan.apply(u);
}

void TweenRunner::AfterLateUpdate() {
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    // Tweens started by callbacks during this pass join on the next frame; index access because
    // those starts may reallocate the vector.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].done) continue;
        Advance(entries_[i], entries_[i].unscaled ? unscaled : scaled);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

}  // namespace rp
