#pragma once

#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CityDynamicsWorld.h"

namespace rp {

class BodyRegistry;
class CharacterController;
class Collider;
class Rigidbody;
class Transform;
struct PhysicsBody;

/// Carries poses between the Transforms and the collision objects: moved Transforms into the
/// world before a step or a query, simulated poses back after a step, and the drawn pose between
/// two steps. It looks at the bodies that can move each step and at the fixed pieces whose
/// Transforms reported a change, never at the still scenery.
class TransformSync {
public:
    TransformSync(BodyRegistry& registry, CityDynamicsWorld& world);

    /// Sends moved Transforms to their collision objects; builds what that leaves pending.
    void Sync();
    /// Before the world steps: remembers each body's pose and velocity, and starts kinematic moves.
    void BeforeStep(float dt);
    /// After the world stepped: simulated poses back into the Transforms, then the wheels.
    void AfterStep(float dt);
    /// Moves interpolating bodies' Transforms to where they are drawn: `alpha` of the way from
    /// the pose before the last step to the pose after it.
    void ShowInterpolated(float alpha);
    /// Puts the simulated poses back before any game code runs.
    void RestoreSimulated();

    /// Puts the controller's capsule at its Transform after a move, and remembers the stamp.
    void PlaceController(CharacterController& controller);
    /// Kinematic: queues the pose for the next step. Dynamic: places the body there now.
    void MoveBody(Rigidbody& rb, btRigidBody& bt, const Vector3& position, const Quaternion& rotation);

private:
    void SyncPiece(PhysicsBody& body);
    void SyncRigidbody(PhysicsBody& body);
    void SyncMovedScenery();
    /// A dynamic body's box is Bullet's own; a body moved by hand keeps a loose one.
    void UpdateAabb(PhysicsBody& body);
    /// The Transform now shows the body's pose: nothing for the next sync to send back.
    static void MarkSynced(PhysicsBody& body);

    BodyRegistry& registry_;
    CityDynamicsWorld& world_;
    std::vector<Collider*> requeue_;
    std::vector<Transform*> movedScenery_;
};

}  // namespace rp
