/*
 * Keeps timers by id in timers_, maps owner and name to that id in byKey_, and orders due times in
 * the heap queue_. The heap cannot drop an entry from its middle, so ending a timer leaves its
 * slot behind, and Tick discards it on reaching it. That relies on ids being fresh for each
 * Insert, even when the map nodes are reused.
 */
#include "platform/time/TimerQueue.h"

#include <algorithm>
#include <iterator>

#include "platform/scene/Component.h"

namespace rp {

// The rising sequence number breaks ties, so timers with equal due times run in the order they
// were scheduled.
void TimerQueue::Schedule(std::uint64_t id, double due) { queue_.push(Slot{due, nextSeq_++, id}); }

std::uint64_t TimerQueue::Insert(const Component* owner, std::string_view name, double due, double period,
                                 std::function<void()> action) {
    const std::uint64_t id = nextId_++;
    const std::uint64_t ownerId = owner ? owner->instanceId() : 0;
    if (!spareTimers_.empty()) {
        TimerMap::node_type node = std::move(spareTimers_.back());
        spareTimers_.pop_back();
        // A node's key may change only while it is outside the map, so it is set before the
        // insert.
        node.key() = id;
        Timer& t = node.mapped();
        t.key.owner = ownerId;
        t.key.name.assign(name);
        t.ownerLife = owner ? owner->life() : LifeHandle();
        t.hasOwner = owner != nullptr;
        t.due = due;
        t.period = period;
        t.action = std::move(action);
        timers_.insert(std::move(node));
    } else {
        timers_.emplace(id, Timer{Key{ownerId, std::string(name)}, owner ? owner->life() : LifeHandle(),
                                  owner != nullptr, due, period, std::move(action)});
    }
    // Detached timers get no key, so they never replace one another and cannot be cancelled by
    // name.
    if (owner) {
        if (!spareKeys_.empty()) {
            KeyMap::node_type node = std::move(spareKeys_.back());
            spareKeys_.pop_back();
            node.key().owner = ownerId;
            node.key().name.assign(name);
            node.mapped() = id;
            byKey_.insert(std::move(node));
        } else {
            byKey_.emplace(Key{ownerId, std::string(name)}, id);
        }
    }
    Schedule(id, due);
    return id;
}

// Clears the action and life handle by hand because the extracted node lives on in the spare list.
// The iterator is invalid for timers_ afterwards.
void TimerQueue::Release(TimerMap::iterator it) {
    Timer& t = it->second;
    if (t.hasOwner) {
        auto k = byKey_.find(KeyView{t.key.owner, t.key.name});
        if (k != byKey_.end() && k->second == it->first) spareKeys_.push_back(byKey_.extract(k));
    }
    // What the action holds goes now, as it would with the timer.
    t.action = nullptr;
    t.ownerLife = LifeHandle();
    spareTimers_.push_back(timers_.extract(it));
}

void TimerQueue::Start(const Component& owner, std::string_view name, float delay, float period,
                       std::function<void()> action) {
    if (auto it = byKey_.find(KeyView{owner.instanceId(), name}); it != byKey_.end()) {
        Release(timers_.find(it->second));
    }
    const double due = now_ + std::max(delay, 0.0f);
    // Repeating timers catch up within a tick, so a period of 0 would never let the tick end.
    const double p = period < 0.0f ? -1.0 : std::max(static_cast<double>(period), kMinimumPeriod);
    Insert(&owner, name, due, p, std::move(action));
}

void TimerQueue::AddDetached(float delay, std::function<void()> action) {
    Insert(nullptr, {}, now_ + std::max(delay, 0.0f), -1.0, std::move(action));
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    auto it = byKey_.find(KeyView{owner.instanceId(), name});
    if (it == byKey_.end()) return;
    Release(timers_.find(it->second));
}

void TimerQueue::CancelAll(const Component& owner) {
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        // Release extracts the current node from byKey_, so the next iterator is taken first.
        auto next = std::next(it);
        if (it->first.owner == owner.instanceId()) Release(timers_.find(it->second));
        it = next;
    }
}

bool TimerQueue::IsRunning(const Component& owner, std::string_view name) const {
    return byKey_.find(KeyView{owner.instanceId(), name}) != byKey_.end();
}

void TimerQueue::Tick(double now) {
    // Set before any action runs, so a timer started by an action with delay 0 is due at now and
    // still runs in this Tick.
    now_ = now;
    while (!queue_.empty() && queue_.top().due <= now) {
        Slot slot = queue_.top();
        queue_.pop();
        auto it = timers_.find(slot.id);
        if (it == timers_.end() || it->second.due != slot.due) continue;  // cancelled or restarted
        Timer& t = it->second;
        if (t.hasOwner && !t.ownerLife.alive()) {
            Release(it);
            continue;
        }
        std::function<void()> action;
        if (t.period < 0.0) {
            // Ended before its action runs, so the action can start the same name again without
            // the new timer being released.
            action = std::move(t.action);
            Release(it);
        } else {
            // Copied because the action may cancel or restart its own timer, which clears the
            // stored one.
            action = t.action;
            // Counts from the old due time, not from now, so no beat is lost: due 1.0 with period
            // 0.5 and a Tick at 2.2 runs for 1.0, 1.5 and 2.0, then waits for 2.5.
            t.due += t.period;
            Schedule(slot.id, t.due);
        }
        action();
    }
}

}  // namespace rp
