#include "platform/time/TimerQueue.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace rp {

void TimerQueue::Schedule(std::uint64_t id, double due) { queue_.push(Slot{due, nextSeq_++, id}); }

void TimerQueue::Start(const Component& owner, std::string_view name, float delay, float period,
                       std::function<void()> action) {
    Key key{owner.instanceId(), std::string(name)};
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        timers_.erase(it->second);
        byKey_.erase(it);
    }
    std::uint64_t id = nextId_++;
    double due = now_ + std::max(delay, 0.0f);
    // Repeating timers catch up within a tick, so a period of 0 would never let the tick end.
    double p = period < 0.0f ? -1.0 : std::max(static_cast<double>(period), kMinimumPeriod);
    timers_.emplace(id, Timer{key, owner.life(), true, due, p, std::move(action)});
    byKey_.emplace(std::move(key), id);
    Schedule(id, due);
}

void TimerQueue::AddDetached(float delay, std::function<void()> action) {
    std::uint64_t id = nextId_++;
    double due = now_ + std::max(delay, 0.0f);
    timers_.emplace(id, Timer{Key{0, {}}, {}, false, due, -1.0, std::move(action)});
    Schedule(id, due);
}

void TimerQueue::Cancel(const Component& owner, std::string_view name) {
    auto it = byKey_.find(Key{owner.instanceId(), std::string(name)});
    if (it == byKey_.end()) return;
    timers_.erase(it->second);
    byKey_.erase(it);
}

void TimerQueue::CancelAll(const Component& owner) {
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        if (it->first.owner == owner.instanceId()) {
            timers_.erase(it->second);
            it = byKey_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TimerQueue::IsRunning(const Component& owner, std::string_view name) const {
    return byKey_.contains(Key{owner.instanceId(), std::string(name)});
}

void TimerQueue::Tick(double now) {
    now_ = now;
    while (!queue_.empty() && queue_.top().due <= now) {
        Slot slot = queue_.top();
        queue_.pop();
        auto it = timers_.find(slot.id);
        if (it == timers_.end() || it->second.due != slot.due) continue;  // cancelled or restarted
        Timer& t = it->second;
        if (t.hasOwner && !t.ownerLife.alive()) {
            byKey_.erase(t.key);
            timers_.erase(it);
            continue;
        }
        std::function<void()> action;
        if (t.period < 0.0) {
            action = std::move(t.action);
            if (t.hasOwner) byKey_.erase(t.key);
            timers_.erase(it);
        } else {
            action = t.action;
            t.due += t.period;
            Schedule(slot.id, t.due);
        }
        action();
    }
}

}  // namespace rp
