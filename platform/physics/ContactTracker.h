#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/scene/Ref.h"

namespace rp {

class Collider;

/// One contact event, to be handed to both sides once the step is over.
struct ContactEvent {
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    Type type = Type::TriggerEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    // Collision enter only, seen from `a`; `b` gets them mirrored.
    std::vector<ContactPoint> contacts;
    Vector3 velocityA;
    Vector3 velocityB;
};

/// Remembers which pairs of colliders touch and turns the pairs seen in each step into enter, stay
/// and exit events: once per pair of colliders, however many contact points or manifolds join them.
class ContactTracker {
public:
    /// Starts collecting the pairs of a new step.
    void BeginStep();
    /// A pair touching in this step. Points are world positions and normals from b toward a.
    void Touch(Collider& a, Collider& b, bool trigger, const Vector3& point, const Vector3& normal, float separation,
               const Vector3& velocityA, const Vector3& velocityB);
    /// Events of the step: enters and stays of touching pairs, exits of pairs that came apart.
    std::vector<ContactEvent> EndStep();
    /// Drops every pair of `collider` (it left the world), with an exit for each trigger pair.
    std::vector<ContactEvent> Forget(const Collider& collider);

private:
    // By instance id, the colliders' creation order: a run reports the same way every time.
    struct Key {
        std::uint64_t first;
        std::uint64_t second;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        std::uint64_t seenStep = 0;
        bool entered = false;  ///< reported already, in an earlier step
        std::vector<ContactPoint> contacts;
        Vector3 velocityA;
        Vector3 velocityB;
    };

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::uint64_t step_ = 0;
};

}  // namespace rp
