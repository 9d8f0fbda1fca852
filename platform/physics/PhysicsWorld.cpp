/*
 * Passes the engine's frame calls and the game's queries on to a BulletScene, which holds the
 * bodies, the settings and the simulation. In a frame PollInput first puts the simulated poses
 * back, FixedStep then advances the simulation, and AfterLateUpdate shows poses interpolated for
 * drawing. Queries turn their layer mask and trigger choice into a QueryFilter and carry the
 * engine's frame number, so Transforms are synced once a frame and not for each query. Bodies
 * enabled before the world exists are collected by the constructor; later ones register
 * themselves.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/physics/BodyRegistry.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Runs while the scene is being constructed, so the scene starts from usable numbers. Each bad
// setting is logged and replaced on its own; the others keep the caller's values.
PhysicsSettings Validated(PhysicsSettings s) {
    // One bad component replaces the whole vector: (3, NaN, 0) becomes (0, -9.81, 0), and the 3 is
    // not kept.
    if (!std::isfinite(s.gravity.x) || !std::isfinite(s.gravity.y) || !std::isfinite(s.gravity.z)) {
        Debug::LogError("PhysicsSettings.gravity must be finite; using (0, -9.81, 0)");
        s.gravity = {0.0f, -9.81f, 0.0f};
    }
    // The negated comparison is true for NaN as well as for negative values, and isfinite adds
    // positive infinity. Zero passes.
    if (!(s.contactOffset >= 0.0f) || !std::isfinite(s.contactOffset)) {
        Debug::LogError("PhysicsSettings.contactOffset must be a distance of 0 or more; using 0.01");
        s.contactOffset = 0.01f;
    }
    return s;
}

// The scene settles the trigger choice here because UseGlobal depends on its setting. ignoreHost
// stays null, so nothing is left out unless the caller sets it afterwards.
QueryFilter Filter(const BulletScene& scene, LayerMask mask, QueryTriggerInteraction triggers) {
    QueryFilter f;
    f.mask = mask.value;
    f.hitTriggers = scene.HitTriggers(triggers);
    return f;
}

// The body a Rigidbody moves, or the character a controller carries: what travels with it.
const PhysicsBody* Traveller(const Component& c) {
    if (const auto* rb = dynamic_cast<const Rigidbody*>(&c)) return BodyRegistry::BodyOf(*rb);
    const auto* collider = dynamic_cast<const Collider*>(&c);
    const ColliderRecord* record = collider ? BodyRegistry::Record(*collider) : nullptr;
    // A collider on a moving body yields that body, so ignoring one collider ignores everything
    // that travels with it. The answer is nullptr for fixed scenery, for a collider not registered
    // or not yet built, and for other kinds of component; a null ignoreHost then excludes nothing.
    return record && record->body ? record->body->host : nullptr;
}

}  // namespace

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : scene_(std::make_unique<BulletScene>(Validated(settings))) {
    // Whatever was switched on before this world existed joins it now, bodies first.
    Engine* engine = Engine::TryCurrent();
    // With no current engine there are no objects to search, and the world starts empty.
    if (!engine) return;
    for (Rigidbody* rb : engine->world().FindObjectsOfType<Rigidbody>()) {
        if (rb->isActiveAndEnabled()) scene_->AddRigidbody(*rb, *this);
    }
    for (Collider* c : engine->world().FindObjectsOfType<Collider>()) {
        // A collider that already has a record is skipped, so it is not registered a second time.
        if (c->isActiveAndEnabled() && !BodyRegistry::Record(*c)) scene_->AddCollider(*c, *this);
    }
}

// Defined here because deleting the BulletScene needs its full type, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetService<PhysicsWorld>() : nullptr;
}

// Without an engine the number stays 0 and does not advance between queries.
std::uint64_t PhysicsWorld::Frame() {
    Engine* engine = Engine::TryCurrent();
    return engine ? static_cast<std::uint64_t>(engine->clock().frameCount) : 0;
}

// Undoes what AfterLateUpdate showed in the last frame. Without it, game code would read drawn
// poses from the Transforms where it expects simulated ones.
void PhysicsWorld::PollInput() { scene_->RestoreSimulated(); }

void PhysicsWorld::FixedStep(float fixedDeltaTime) { scene_->Step(fixedDeltaTime, Frame()); }

void PhysicsWorld::AfterLateUpdate() {
    // What is left in the accumulator is how far the drawn frame lies past the last step.
    const Clock& clock = Engine::Current().clock();
    // With steps of 0.02 s and 0.005 s left over, the scene gets 0.25, a quarter of a step. A step
    // length of 0 would divide by zero, so nothing is interpolated then.
    if (clock.fixedDeltaTime > 0.0f) {
        scene_->ShowInterpolated(static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime));
    }
}

void PhysicsWorld::SyncTransforms() { scene_->SyncTransforms(Frame()); }

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) {
    return scene_->Raycast(ray, maxDistance, Filter(*scene_, mask, triggers), Frame(), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
    return scene_->RaycastAll(ray, maxDistance, Filter(*scene_, mask, triggers), Frame());
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              LayerMask mask, QueryTriggerInteraction triggers, RaycastHit* hit,
                              const Component* ignore) {
    QueryFilter filter = Filter(*scene_, mask, triggers);
    // Left out at the broadphase: its pieces never reach the narrowphase at all.
    if (ignore) filter.ignoreHost = Traveller(*ignore);
    return scene_->SphereCast(origin, radius, direction, maxDistance, filter, Frame(), hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
    return scene_->OverlapSphere(position, radius, Filter(*scene_, mask, triggers), false, Frame());
}

bool PhysicsWorld::CheckSphere(const Vector3& position, float radius, LayerMask mask,
                               QueryTriggerInteraction triggers) {
    // One collider is enough for a yes, so the search may stop at the first; OverlapSphere passes
    // false to gather them all.
    return !scene_->OverlapSphere(position, radius, Filter(*scene_, mask, triggers), true, Frame()).empty();
}

Vector3 PhysicsWorld::gravity() const { return scene_->gravity(); }

void PhysicsWorld::SetGravity(const Vector3& g) { scene_->SetGravity(g); }

bool PhysicsWorld::queriesHitTriggers() const { return scene_->queriesHitTriggers(); }

void PhysicsWorld::SetQueriesHitTriggers(bool value) { scene_->SetQueriesHitTriggers(value); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { scene_->IgnoreLayerCollision(a, b, ignore); }

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return scene_->GetIgnoreLayerCollision(a, b); }

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) { scene_->SetCollisionMatrix(matrix); }

std::size_t PhysicsWorld::objectCount() const { return scene_->objectCount(); }

}  // namespace rp
