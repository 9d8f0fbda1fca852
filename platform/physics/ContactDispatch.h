#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/TriggerDispatcher.h"

namespace rp {

class Collider;
class Component;
struct PhysicsSettings;

/// Turns the contact manifolds of a step, and the bodies it found wholly inside triggers, into trigger and collision
/// events and hands them to the components of both objects, after the step, so handlers may create, move or destroy
/// bodies. A handler that switches a collider off hears that collider's exits at once, inside its own call; the buffers
/// of each such nesting are kept, so a steady step allocates nothing.
class ContactDispatch {
public:
    ContactDispatch(TriggerDispatcher& dispatcher, const PhysicsSettings& settings);
    ~ContactDispatch();

    /// Reads the manifolds the step left and delivers enters, stays, exits and collision enters.
    void CollectAndDeliver();
    /// The collider left the world: its trigger pairs get their exits now.
    void Forget(const Collider& collider);

private:
    struct Scratch {
        std::vector<ContactEvent> events;
        std::vector<Ref<Component>> receivers;
    };
    /// The buffers of the current nesting of deliveries.
    Scratch& Enter();
    void Deliver(Scratch& scratch);
    /// The components that hear about `collider`'s contacts; for a stay, only those that listen.
    void Receivers(Collider& collider, bool stay, std::vector<Ref<Component>>& out) const;

    TriggerDispatcher& dispatcher_;
    const PhysicsSettings& settings_;
    ContactTracker tracker_;
    std::vector<std::unique_ptr<Scratch>> scratch_;
    std::size_t depth_ = 0;
};

}  // namespace rp
