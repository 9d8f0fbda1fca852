#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/scene/Ref.h"

namespace rp {

class Collider;

/// One contact event, to be handed to both sides once the step is over.
struct ContactEvent {
    enum class Type { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    /// A collision enter carries at most this many points; more add nothing a handler would use.
    static constexpr std::size_t kMaxContactPoints = 4;

    Type type = Type::TriggerEnter;
    Ref<Collider> a;
    Ref<Collider> b;
    // Collision enter only, seen from `a`; `b` gets them mirrored.
    std::array<ContactPoint, kMaxContactPoints> contacts{};
    std::size_t contactCount = 0;
    Vector3 velocityA;
    Vector3 velocityB;
};

/// Remembers which pairs of colliders touch and turns the pairs seen in each step into enter, stay
/// and exit events: once per pair of colliders, however many contact points or manifolds join them.
/// Events come out ordered by the colliders' creation, so a run reports the same way every time.
/// Pairs are kept sorted in one array, so a steady step with the same pairs allocates nothing.
class ContactTracker {
public:
    /// Starts collecting the pairs of a new step.
    void BeginStep();
    /// A pair touching in this step. Points are world positions and normals from b toward a.
    void Touch(Collider& a, Collider& b, bool trigger, const Vector3& point, const Vector3& normal, float separation,
               const Vector3& velocityA, const Vector3& velocityB);
    /// Appends the events of the step to `out`: enters and stays of touching pairs, exits of
    /// pairs that came apart.
    void EndStep(std::vector<ContactEvent>& out);
    /// Drops every pair of `collider` (it left the world), with an exit for each trigger pair.
    void Forget(const Collider& collider, std::vector<ContactEvent>& out);

private:
    // By instance id, the colliders' creation order.
    struct Key {
        std::uint64_t first;
        std::uint64_t second;
        auto operator<=>(const Key&) const = default;
    };
    struct Pair {
        Key key;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        std::uint64_t seenStep = 0;
        bool entered = false;  ///< reported already, in an earlier step
        std::array<ContactPoint, ContactEvent::kMaxContactPoints> contacts{};
        std::size_t contactCount = 0;
        Vector3 velocityA;
        Vector3 velocityB;
    };

    Pair& Find(const Key& key, Collider& a, Collider& b, bool trigger);

    std::vector<Pair> pairs_;  ///< sorted by key
    std::size_t last_ = 0;     ///< the pair touched last: a manifold reports one pair many times
    std::uint64_t step_ = 0;
};

}  // namespace rp
