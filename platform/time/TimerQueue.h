#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Lifetime.h"

namespace rp {

class Component;

/// Named timers of components (Invoke / InvokeRepeating) and the engine's own delayed actions,
/// in scaled time. A timer is keyed by its owner and name; starting it again replaces it.
class TimerQueue {
public:
    /// `period` < 0 runs once; otherwise it repeats every `period` seconds after `delay`.
    void Start(const Component& owner, std::string_view name, float delay, float period, std::function<void()> action);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;
    /// A one-off action with no owner and no name (delayed destruction).
    void AddDetached(float delay, std::function<void()> action);

    /// Runs every timer due at or before `now`, oldest due first.
    void Tick(double now);
    /// Current scaled time, kept by Tick's caller so new timers count from the right moment.
    void SetNow(double now) { now_ = now; }
    std::size_t size() const { return timers_.size(); }

    /// Shortest repeat period in seconds; shorter ones are raised to it.
    static constexpr double kMinimumPeriod = 0.001;

private:
    struct Key {
        std::uint64_t owner;
        std::string name;
        bool operator==(const Key&) const = default;
    };
    /// A key to look up by, without making a string of the name.
    struct KeyView {
        std::uint64_t owner;
        std::string_view name;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const {
            return std::hash<std::string_view>{}(k.name) ^
                   (std::hash<std::uint64_t>{}(k.owner) * 0x9e3779b97f4a7c15ull);
        }
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.owner, k.name}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.owner, k.name}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return View(a).owner == View(b).owner && View(a).name == View(b).name;
        }
    };
    struct Timer {
        Key key;
        LifeHandle ownerLife;
        bool hasOwner = false;
        double due = 0.0;
        double period = -1.0;
        std::function<void()> action;
    };
    struct Slot {
        double due;
        std::uint64_t seq;
        std::uint64_t id;
        bool operator>(const Slot& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    using TimerMap = std::unordered_map<std::uint64_t, Timer>;
    using KeyMap = std::unordered_map<Key, std::uint64_t, KeyHash, KeyEqual>;

    void Schedule(std::uint64_t id, double due);
    /// Files a timer under a fresh id, in a node left by an ended timer when there is one.
    std::uint64_t Insert(const Component* owner, std::string_view name, double due, double period,
                         std::function<void()> action);
    /// Ends the timer at `it`, keeping its nodes (and its name's storage) for the next Insert.
    void Release(TimerMap::iterator it);

    TimerMap timers_;
    KeyMap byKey_;
    // Nodes of ended timers. Game objects start and stop the same few timers all the time (a crowd
    // changing state, a body going back to the pool); reusing the nodes keeps that off the heap.
    std::vector<TimerMap::node_type> spareTimers_;
    std::vector<KeyMap::node_type> spareKeys_;
    std::priority_queue<Slot, std::vector<Slot>, std::greater<>> queue_;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSeq_ = 1;
    double now_ = 0.0;
};

}  // namespace rp
