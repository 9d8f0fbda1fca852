#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/math/Quaternion.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"

namespace rp {

class CharacterController;
class Collider;
class Rigidbody;
class WheelCollider;
class LayerFilter;

/// Everything behind PhysicsWorld: the Bullet world, the collision objects built for the enabled
/// colliders and rigid bodies, the collision matrix and the contact bookkeeping. Registration is
/// cheap; objects are built in Flush, which every step and every query runs first, so a whole
/// object tree can switch on before anything is decided about which collider rides which body.
class BulletScene {
public:
    explicit BulletScene(const PhysicsSettings& settings);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Registration, from the components' OnEnable and OnDisable.
    void AddCollider(Collider& collider, PhysicsWorld& owner);
    /// Takes the collider out; trigger pairs it was part of get their exit now.
    void RemoveCollider(Collider& collider);
    /// Its shape, trigger flag or settings changed: build it again.
    void RebuildCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body, PhysicsWorld& owner);
    void RemoveRigidbody(Rigidbody& body);
    void RigidbodyChanged(Rigidbody& body);

    /// Builds whatever registration left pending.
    void Flush();
    /// Sends moved Transforms to their collision objects.
    void SyncTransforms();
    /// Flush, and sync once per frame: what every query and character move starts with.
    void PrepareQuery();
    void Step(float dt);
    /// Moves interpolating bodies' Transforms to where they are drawn: `alpha` of the way from
    /// the pose before the last step to the pose after it.
    void ShowInterpolated(float alpha);
    /// Puts the simulated poses back before any game code runs.
    void RestoreSimulated();

    bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryFilter& filter, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                         bool stopAtFirst);
    /// Whether a query with this choice reports triggers.
    bool HitTriggers(QueryTriggerInteraction triggers) const;

    // The character mover's access.
    /// What a controller on `layer` collides with: its matrix row, no triggers, not itself.
    QueryFilter MoverFilter(const CharacterController& controller) const;
    /// Puts the controller's capsule at `center` after a move, and remembers the Transform's stamp.
    void PlaceController(CharacterController& controller);

    // Rigid body state.
    btRigidBody* RigidBodyOf(const Rigidbody& body);
    btTransform BodyFrame(const Rigidbody& body) const;
    /// Kinematic: queues the pose for the next step. Dynamic: places the body there now.
    void MoveBody(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    const class VehicleRig* VehicleOf(const WheelCollider& wheel) const;

    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { settings_.queriesHitTriggers = value; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    std::uint32_t LayerRow(int layer) const { return rows_[static_cast<std::size_t>(layer & 31)]; }

    btDiscreteDynamicsWorld& world() { return *world_; }
    std::size_t objectCount() const { return static_cast<std::size_t>(world_->getNumCollisionObjects()); }

private:
    void FlushOnce();
    void Build(Collider& collider);
    void BuildSingle(Collider& collider, PhysicsBody::Kind kind, const PhysicsBody* host);
    void RebuildMoving(PhysicsBody& body);
    void RebuildVehicle(PhysicsBody& body);
    /// Takes the collider's collision object (or its slot in a body) away without any event.
    void Detach(Collider& collider);
    void Requeue(Collider& collider);
    /// Sends every collider riding or hosted by `body` back to pending.
    void ReleaseRiders(PhysicsBody& body);
    void RequeueSubtree(SceneObject& root);
    PhysicsBody* FindOwner(const Collider& collider) const;
    const PhysicsBody* FindHost(const Collider& collider) const;
    void MarkDirty(PhysicsBody& body, bool shape);
    PhysicsBody& AdoptBody(std::unique_ptr<PhysicsBody> body);
    void DestroyBody(PhysicsBody& body);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void ComputeFilter(PhysicsBody& body) const;
    btTransform PieceFrame(const Collider& collider, const PhysicsBody& body) const;
    void SyncBody(PhysicsBody& body, std::vector<Collider*>& requeue);
    void WriteBack();
    void CollectContacts();
    void Deliver(std::vector<ContactEvent> events);
    void Warn(Collider& collider, const std::string& problem);

    PhysicsSettings settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<LayerFilter> layerFilter_;
    std::array<std::uint32_t, 32> rows_;

    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<PhysicsBody*> dirty_;
    ContactTracker contacts_;
    std::uint64_t syncedFrame_ = ~0ull;
};

}  // namespace rp
