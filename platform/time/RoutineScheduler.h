#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace rp {

struct Clock;

/// Keeps running routines and resumes each when its wait is over. A wait always lasts at least
/// until the next frame, so a routine never runs twice in one frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}

    /// Runs the routine up to its first wait. With an owner, it stops when the owner's object is
    /// deactivated or destroyed; without one it is detached and runs to its end.
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component& owner);
    void Tick();
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint64_t id;
        Routine routine;
        Ref<Component> owner;
        bool hasOwner;
        bool stopped = false;
    };
    bool Ready(Entry& e) const;
    void Resume(std::size_t index);

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

/// Starts a routine that belongs to no object: it runs to its end unless the engine stops.
RoutineHandle StartDetachedRoutine(Routine routine);

}  // namespace rp
