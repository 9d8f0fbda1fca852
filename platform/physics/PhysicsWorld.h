#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/Physics.h"

namespace rp {

class BulletScene;

/// Settings of the physics service; units in the comments.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    bool queriesHitTriggers = true;       ///< what QueryTriggerInteraction::UseGlobal means
    /// How far apart two shapes may be and still count as touching for contact events, metres.
    float contactOffset = 0.01f;
};

/// The one physics world of an engine, shared by every loaded scene. It steps in the engine's fixed
/// step and delivers the contacts of each step after it, so handlers may create, move or destroy
/// bodies. Components register themselves with it when they are enabled; add it to an engine
/// with `engine.AddService<PhysicsWorld>()` before loading scenes.
class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's physics world, or nullptr when it runs without one.
    static PhysicsWorld* Current();

    void PollInput() override;
    void FixedStep(float fixedDeltaTime) override;
    void AfterLateUpdate() override;

    /// Sends every Transform moved since the last step to the world now; queries do this on
    /// their own once per frame.
    void SyncTransforms();

    bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                       QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, LayerMask mask,
                    QueryTriggerInteraction triggers, RaycastHit* hit, const Component* ignore = nullptr);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                         QueryTriggerInteraction triggers);
    bool CheckSphere(const Vector3& position, float radius, LayerMask mask, QueryTriggerInteraction triggers);

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    /// The whole matrix at once; bodies already in the world meet by it from the next step.
    void SetCollisionMatrix(const CollisionMatrix& matrix);

    /// Collision objects in the world (static pieces, bodies, triggers, controllers).
    std::size_t objectCount() const;

    /// The backend behind this service, for the physics components and benchmarks.
    BulletScene& scene() { return *scene_; }

private:
    /// The engine frame now: queries within one frame see the Transforms as its first one did.
    static std::uint64_t Frame();

    std::unique_ptr<BulletScene> scene_;
};

}  // namespace rp
