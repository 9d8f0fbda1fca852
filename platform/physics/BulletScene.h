#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/math/Quaternion.h"
#include "platform/physics/BodyRegistry.h"
#include "platform/physics/CityDynamicsWorld.h"
#include "platform/physics/ContactDispatch.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/SceneQueries.h"
#include "platform/physics/TransformSync.h"
#include "platform/physics/TriggerDispatcher.h"

namespace rp {

class CharacterController;
class Collider;
class LayerFilter;
class Rigidbody;
class WheelCollider;

/// Everything behind PhysicsWorld: the Bullet world and its parts, which it puts in order. The
/// body registry builds collision objects for the enabled components, the transform sync carries
/// poses both ways, contact dispatch reports what touched, and the queries answer rays and
/// overlaps. The frame number comes from the caller, so queries within one frame sync once.
class BulletScene {
public:
    explicit BulletScene(const PhysicsSettings& settings);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Registration, from the components' OnEnable and OnDisable.
    void AddCollider(Collider& collider, PhysicsWorld& owner) { registry_.AddCollider(collider, owner); }
    /// Takes the collider out; trigger pairs it was part of get their exit now.
    void RemoveCollider(Collider& collider);
    /// Its shape, trigger flag or settings changed: build it again.
    void RebuildCollider(Collider& collider);
    void AddRigidbody(Rigidbody& body, PhysicsWorld& owner) { registry_.AddRigidbody(body, owner); }
    void RemoveRigidbody(Rigidbody& body) { registry_.RemoveRigidbody(body); }
    void RigidbodyChanged(Rigidbody& body) { registry_.RigidbodyChanged(body); }

    /// Builds whatever registration left pending.
    void Flush() { registry_.Flush(); }
    /// Rises each time a collision object leaves the world.
    const std::uint64_t& departures() const { return registry_.departures(); }
    /// Sends moved Transforms to their collision objects; `frame` is the engine frame it happens in.
    void SyncTransforms(std::uint64_t frame);
    /// Flush, and sync once per frame: what every query and character move starts with.
    void PrepareQuery(std::uint64_t frame);
    void Step(float dt, std::uint64_t frame);
    void ShowInterpolated(float alpha) { sync_.ShowInterpolated(alpha); }
    void RestoreSimulated() { sync_.RestoreSimulated(); }

    bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, std::uint64_t frame, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter,
                                       std::uint64_t frame);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryFilter& filter, std::uint64_t frame, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                         bool stopAtFirst, std::uint64_t frame);
    /// Whether a query with this choice reports triggers.
    bool HitTriggers(QueryTriggerInteraction triggers) const;

    // The character mover's access.
    /// What a controller on `layer` collides with: its matrix row, no triggers, not itself.
    QueryFilter MoverFilter(const CharacterController& controller) const;
    /// Puts the controller's capsule at `center` after a move, and remembers the Transform's stamp.
    void PlaceController(CharacterController& controller) { sync_.PlaceController(controller); }

    // Rigid body state.
    btRigidBody* RigidBodyOf(const Rigidbody& body);
    /// Kinematic: queues the pose for the next step. Dynamic: places the body there now.
    void MoveBody(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    const class VehicleRig* VehicleOf(const WheelCollider& wheel) const;

    Vector3 gravity() const { return settings_.gravity; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { settings_.queriesHitTriggers = value; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    void SetCollisionMatrix(const CollisionMatrix& matrix) { registry_.SetMatrix(matrix); }
    std::uint32_t LayerRow(int layer) const { return registry_.matrix().Row(layer); }

    btDiscreteDynamicsWorld& world() { return *world_; }
    std::size_t objectCount() const { return static_cast<std::size_t>(world_->getNumCollisionObjects()); }

private:
    PhysicsSettings settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<TriggerDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<CityDynamicsWorld> world_;
    std::unique_ptr<LayerFilter> layerFilter_;
    BodyRegistry registry_;
    TransformSync sync_;
    ContactDispatch contacts_;
    SceneQueries queries_;
    std::uint64_t syncedFrame_ = ~0ull;
};

}  // namespace rp
