#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace rp {

class PhysicsWorld;
class SceneObject;
struct PhysicsSettings;

/// The collision objects built for the enabled colliders and rigid bodies, and the bookkeeping of
/// which collider rides which body. Registration is cheap; objects are built in Flush, which
/// every step and every query runs first, so a whole object tree can switch on before anything is
/// decided about which collider rides which body.
///
/// Bodies that can move each step (rigid bodies, controllers, the triggers riding them) are kept
/// in their own list for the transform sync; fixed scenery is watched through its Transforms
/// instead, so a city of still buildings costs nothing per step.
class BodyRegistry : public TransformWatcher {
public:
    BodyRegistry(btDiscreteDynamicsWorld& world, const PhysicsSettings& settings);
    ~BodyRegistry();
    BodyRegistry(const BodyRegistry&) = delete;
    BodyRegistry& operator=(const BodyRegistry&) = delete;

    /// The collider's handle, or nullptr while it is not registered.
    static ColliderRecord* Record(const Collider& collider) { return collider.record_; }
    static PhysicsBody* BodyOf(const Rigidbody& body) { return body.body_; }

    void AddCollider(Collider& collider, PhysicsWorld& owner);
    /// Takes the collider out without any event.
    void RemoveCollider(Collider& collider);
    /// Builds it again at the next flush.
    void Requeue(Collider& collider);
    void AddRigidbody(Rigidbody& body, PhysicsWorld& owner);
    void RemoveRigidbody(Rigidbody& body);
    void RigidbodyChanged(Rigidbody& body);

    /// Builds whatever registration left pending.
    void Flush();
    void MarkDirty(PhysicsBody& body, bool shape);

    /// Takes the body out of the broadphase and puts it back with the groups of its layers now.
    void Refilter(PhysicsBody& body);
    const CollisionMatrix& matrix() const { return matrix_; }
    /// Bodies on layers whose rows changed meet by the new rows from now on.
    void SetMatrix(const CollisionMatrix& matrix);

    /// The nearest Rigidbody body at or above the collider, in its world.
    PhysicsBody* FindOwner(const Collider& collider) const;
    /// The nearest body a trigger would travel with: a Rigidbody's or a character's.
    const PhysicsBody* FindHost(const Collider& collider) const;
    btTransform PieceFrame(const Collider& collider, const PhysicsBody& body) const;
    btTransform BodyFrame(const Rigidbody& body) const;

    /// Rigid bodies, controllers and the triggers riding them.
    const std::vector<PhysicsBody*>& moving() const { return moving_; }
    /// Every body with a Rigidbody.
    template <class F>
    void ForEachRigidbody(F&& f) {
        for (PhysicsBody* b : moving_) {
            if (b->kind == PhysicsBody::Kind::Moving) f(*b);
        }
    }
    /// Hands over the Transforms of fixed scenery that moved or changed layer since the last call.
    void TakeMovedScenery(std::vector<Transform*>& out);

    void OnTransformChanged(Transform& transform) override;
    /// Rises each time a collision object leaves the world: what was found in the broadphase and
    /// kept holds only while this reads the same.
    const std::uint64_t& departures() const { return departures_; }

private:
    void FlushOnce();
    void Build(Collider& collider);
    void BuildSingle(Collider& collider, PhysicsBody::Kind kind, const PhysicsBody* host);
    void RebuildMoving(PhysicsBody& body);
    void RebuildVehicle(PhysicsBody& body);
    /// Takes the collider's collision object (or its slot in a body) away without any event.
    void Detach(Collider& collider);
    /// Sends every collider riding or hosted by `body` back to pending.
    void ReleaseRiders(PhysicsBody& body);
    void RequeueSubtree(SceneObject& root);
    PhysicsBody& AdoptBody(std::unique_ptr<PhysicsBody> body);
    void DestroyBody(PhysicsBody& body);
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void ComputeFilter(PhysicsBody& body) const;
    void Warn(Collider& collider, const std::string& problem);

    btDiscreteDynamicsWorld& world_;
    const PhysicsSettings& settings_;
    CollisionMatrix matrix_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<Collider*> pending_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<PhysicsBody*> moving_;
    std::vector<PhysicsBody*> dirty_;
    std::vector<Transform*> movedScenery_;
    std::uint64_t departures_ = 0;
    struct Watched {
        int pieces = 0;       ///< fixed pieces on the Transform
        bool queued = false;  ///< already in movedScenery_ for the next sync
    };
    std::unordered_map<Transform*, Watched> watchers_;
};

}  // namespace rp
