#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace rp {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    Vector3 point;            ///< world position, metres
    Vector3 normal;           ///< world direction from the other collider toward this one
    float separation = 0.0f;  ///< negative while the shapes overlap, metres
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A collision as the receiving side sees it: everything refers to the other party. Valid only
/// during the OnCollisionEnter call that carries it.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's Rigidbody, or nullptr
    Vector3 relativeVelocity;        ///< other's velocity minus ours at first touch, m/s
    std::vector<ContactPoint> contacts;

    SceneObject& gameObject() const;
    Transform& transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace rp
