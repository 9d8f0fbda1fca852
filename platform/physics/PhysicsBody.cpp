#include "platform/physics/PhysicsBody.h"

#include "platform/physics/VehicleRig.h"

namespace rp {

PhysicsBody::PhysicsBody(Kind k) : kind(k) {}

PhysicsBody::~PhysicsBody() = default;

Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (kind != Kind::Moving) return collider;
    if (childIndex >= 0 && childIndex < static_cast<int>(members.size()))
        return members[static_cast<std::size_t>(childIndex)];
    return members.empty() ? nullptr : members.front();
}

bool PhysicsBody::MayTouch(const PhysicsBody& a, const PhysicsBody& b) {
    // Scenery never meets scenery, and colliders that travel together never meet each other.
    if (a.host == b.host) return false;
    bool trigger = a.kind == Kind::Trigger || b.kind == Kind::Trigger;
    // Without a trigger only a dynamic body makes anything happen: kinematic bodies and controllers
    // against the scenery neither respond nor report.
    return trigger || a.dynamic || b.dynamic;
}

}  // namespace rp
