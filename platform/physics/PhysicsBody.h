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
class PhysicsWorld;
class Rigidbody;
class VehicleRig;
class WheelCollider;
struct PhysicsBody;

/// What the world knows of one registered collider: the collider's handle into the world, alive
/// from OnEnable to OnDisable.
struct ColliderRecord {
    Collider* collider = nullptr;
    PhysicsWorld* world = nullptr;  ///< the world it is registered with
    PhysicsBody* body = nullptr;    ///< its collision object there, once built
    int childIndex = -1;            ///< its slot in a shared Rigidbody shape or wheel set
    std::size_t slot = 0;           ///< place in the registry's collider list
    bool pending = false;           ///< registered, its collision object still to be built
    bool warned = false;            ///< a problem with this collider was logged already
    std::uint64_t syncedStamp = 0;  ///< transform stamp of the last pose sent to the world
    int syncedLayer = -1;
};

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
    std::size_t slot = 0;  ///< place in the registry's body list
    /// Place in the registry's list of bodies the sync looks at every step, or kNotMoving.
    std::size_t movingSlot = kNotMoving;
    static constexpr std::size_t kNotMoving = ~std::size_t{0};

    // Single-collider pieces.
    Collider* collider = nullptr;
    std::unique_ptr<BuiltShape> shape;
    Vector3 scale{1, 1, 1};  ///< the scale the shape was built for
    /// The moving body or controller a trigger travels with; contacts need one on a side. Itself for
    /// moving bodies and controllers, nullptr for fixed scenery.
    const PhysicsBody* host = nullptr;

    // Moving bodies.
    Rigidbody* rigidbody = nullptr;
    PhysicsWorld* owner = nullptr;  ///< the world the Rigidbody is registered with
    std::uint64_t syncedStamp = 0;  ///< the Rigidbody transform's stamp at its last sync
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
    /// Moving bodies, controllers and the triggers riding them can move every step; fixed pieces
    /// and free triggers only when someone moves their Transform.
    bool moves() const { return host != nullptr; }
};

}  // namespace rp
