#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/ShapeBuilder.h"

namespace rp {

class Collider;
class Rigidbody;
class VehicleRig;
class WheelCollider;

/// One collision object of the world and what it stands for. Fixed pieces, triggers and
/// character controllers each carry one collider; a moving body carries the non-trigger colliders
/// of its Rigidbody's subtree as the children of one compound shape, and that Rigidbody's wheels.
struct PhysicsBody {
    enum class Kind { Fixed, Trigger, Controller, Moving };

    explicit PhysicsBody(Kind k);
    ~PhysicsBody();

    Kind kind;
    std::unique_ptr<btCollisionObject> object;  ///< a btRigidBody for a moving body
    bool inWorld = false;
    int group = 0;
    int mask = 0;
    std::size_t slot = 0;  ///< place in the scene's body list

    // Single-collider pieces.
    Collider* collider = nullptr;
    std::unique_ptr<BuiltShape> shape;
    Vector3 scale{1, 1, 1};  ///< the scale the shape was built for
    /// The moving body or controller a trigger travels with; contacts need one on a side. Itself for
    /// moving bodies and controllers, nullptr for fixed scenery.
    const PhysicsBody* host = nullptr;

    // Moving bodies.
    Rigidbody* rigidbody = nullptr;
    bool dynamic = false;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> members;  ///< members[i] is compound child i
    std::vector<std::unique_ptr<BuiltShape>> memberShapes;
    std::vector<Vector3> memberScales;
    std::vector<WheelCollider*> wheels;
    std::unique_ptr<VehicleRig> vehicle;
    bool shapeDirty = false;
    bool wheelsDirty = false;
    bool hasTarget = false;  ///< a kinematic MovePosition/MoveRotation waits for the next step
    btTransform target = btTransform::getIdentity();
    btVector3 preStepVelocity{0, 0, 0};
    btTransform previous = btTransform::getIdentity();  ///< pose before the last step, for drawing
    bool hasPrevious = false;
    bool displaced = false;  ///< the Transform shows a drawn pose, not the simulated one

    /// The collider a contact or a hit on compound child `childIndex` belongs to.
    Collider* ColliderAt(int childIndex) const;
    /// Whether two objects of the world can take part in one contact event.
    static bool MayTouch(const PhysicsBody& a, const PhysicsBody& b);
};

}  // namespace rp
