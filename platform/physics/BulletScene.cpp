/*
 * Runs a Bullet world for the scene's colliders and bodies, passing each request to the registry,
 * transform sync, contact dispatch or queries in the order they depend on. A query first flushes
 * pending registrations, then syncs Transforms if this frame has not done so, and only then
 * searches the world. A step syncs every time, simulates, carries results back and delivers
 * contacts last. The settings copy held here is shared by reference with the registry, so a change
 * to it reaches both.
 */
#include "platform/physics/BulletScene.h"

#include "platform/app/Debug.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/LayerFilter.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

// The initialisers follow declaration order, which matters: the world takes raw pointers to the
// dispatcher, broadphase, solver and configuration, and the registry and sync take references to
// the world. Destruction runs in reverse, so the registry goes while the world still exists.
BulletScene::BulletScene(const PhysicsSettings& settings)
    : settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<CityDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                 configuration_.get())),
      layerFilter_(std::make_unique<LayerFilter>()),
      registry_(*world_, settings_),
      sync_(registry_, *world_),
      contacts_(*dispatcher_, settings_),
      queries_(*world_) {
    world_->setGravity(ToBt(settings_.gravity));
    world_->getPairCache()->setOverlapFilterCallback(layerFilter_.get());
    // Scenery never moves on its own; what does move updates its own box.
    world_->setForceUpdateAllAabbs(false);
}

// Defaulted here because unique_ptr needs the complete LayerFilter, which the header only forward
// declares.
BulletScene::~BulletScene() = default;

void BulletScene::RemoveCollider(Collider& collider) {
    if (!BodyRegistry::Record(collider)) return;
    registry_.RemoveCollider(collider);
    // The registry removes without raising events, so the pairs are ended here.
    contacts_.Forget(collider);
}

void BulletScene::RebuildCollider(Collider& collider) {
    if (!BodyRegistry::Record(collider)) return;
    // A collider that stops or starts being a trigger ends the pairs it was in as the other kind.
    contacts_.Forget(collider);
    registry_.Requeue(collider);
}

void BulletScene::PrepareQuery(std::uint64_t frame) {
    registry_.Flush();
    // Registrations are flushed on every call, but poses are synced once per frame: of two
    // raycasts in frame 7, the second skips the sync. The initial all-ones value makes the first
    // query sync.
    if (frame != syncedFrame_) SyncTransforms(frame);
}

void BulletScene::SyncTransforms(std::uint64_t frame) {
    syncedFrame_ = frame;
    sync_.Sync();
}

void BulletScene::Step(float dt, std::uint64_t frame) {
    // Puts simulated poses back before the sync reads the Transforms; otherwise poses shown by
    // ShowInterpolated could be taken for moves.
    sync_.RestoreSimulated();
    SyncTransforms(frame);
    sync_.BeforeStep(dt);
    // One internal step of exactly dt: the engine runs the fixed-step accumulator itself.
    world_->stepSimulation(dt, 0, dt);
    sync_.AfterStep(dt);
    // Handlers run after stepSimulation has returned and AfterStep is done, not in the middle of
    // Bullet's step.
    contacts_.CollectAndDeliver();
}

// ---------------------------------------------------------------------------------------------
// Queries

bool BulletScene::HitTriggers(QueryTriggerInteraction triggers) const {
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
            break;
    }
    return settings_.queriesHitTriggers;
}

bool BulletScene::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, std::uint64_t frame,
                          RaycastHit* hit) {
    // Checked before PrepareQuery, so a rejected ray costs neither a flush nor a sync.
    if (!SceneQueries::ValidRay(ray, maxDistance)) return false;
    PrepareQuery(frame);
    return queries_.Raycast(ray, maxDistance, filter, hit);
}

std::vector<RaycastHit> BulletScene::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter,
                                                std::uint64_t frame) {
    if (!SceneQueries::ValidRay(ray, maxDistance)) return {};
    PrepareQuery(frame);
    return queries_.RaycastAll(ray, maxDistance, filter);
}

bool BulletScene::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             const QueryFilter& filter, std::uint64_t frame, RaycastHit* hit) {
    Vector3 dir = direction.normalized();
    if (!SceneQueries::ValidSweep(dir, maxDistance)) return false;
    // A zero, negative or NaN radius fails this test and the sweep becomes a plain ray;
    // OverlapSphere returns nothing for the same input.
    if (!(radius > 0.0f)) return Raycast(Ray(origin, dir), maxDistance, filter, frame, hit);
    PrepareQuery(frame);
    return queries_.SphereCast(origin, radius, dir, maxDistance, filter, hit);
}

std::vector<Collider*> BulletScene::OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                                  bool stopAtFirst, std::uint64_t frame) {
    if (!(radius > 0.0f)) return {};
    PrepareQuery(frame);
    return queries_.OverlapSphere(position, radius, filter, stopAtFirst);
}

// ---------------------------------------------------------------------------------------------
// Character controllers, bodies, wheels

QueryFilter BulletScene::MoverFilter(const CharacterController& controller) const {
    QueryFilter filter;
    filter.mask = LayerRow(controller.gameObject().layer());
    filter.hitTriggers = false;
    const ColliderRecord* record = BodyRegistry::Record(controller);
    // Without a record there is no body to leave out, so ignoreHost stays null.
    filter.ignoreHost = record ? record->body : nullptr;
    return filter;
}

btRigidBody* BulletScene::RigidBodyOf(const Rigidbody& rb) {
    // Flushing first lets a body registered a moment ago be found already built.
    registry_.Flush();
    const PhysicsBody* body = BodyRegistry::BodyOf(rb);
    return body && body->inWorld ? btRigidBody::upcast(body->object.get()) : nullptr;
}

void BulletScene::MoveBody(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
    btRigidBody* bt = RigidBodyOf(rb);
    // With no Bullet body in the world there is nothing to queue or place, so the Transform takes
    // the pose directly.
    if (!bt) {
        rb.transform().SetPositionAndRotation(position, rotation);
        return;
    }
    sync_.MoveBody(rb, *bt, position, rotation);
}

const VehicleRig* BulletScene::VehicleOf(const WheelCollider& wheel) const {
    const ColliderRecord* record = BodyRegistry::Record(wheel);
    const PhysicsBody* body = record ? record->body : nullptr;
    if (!body || body->kind != PhysicsBody::Kind::Moving || !body->vehicle) return nullptr;
    // The child index doubles as an index into the body's wheels: with four wheels, 0 to 3 pass,
    // while -1 and 4 give nullptr. Nothing is flushed here, so a wheel not yet built also gives
    // nullptr.
    if (record->childIndex < 0 || record->childIndex >= static_cast<int>(body->wheels.size())) return nullptr;
    return body->vehicle.get();
}

// ---------------------------------------------------------------------------------------------
// World settings

void BulletScene::SetGravity(const Vector3& g) {
    settings_.gravity = g;
    world_->setGravity(ToBt(g));
    // The world only tells bodies that are awake; sleeping ones would wake to the old gravity.
    registry_.ForEachRigidbody([&g](PhysicsBody& body) {
        // Bodies that opted out of gravity must not be given the new vector by this loop.
        if (!body.rigidbody->useGravity()) return;
        auto* bt = btRigidBody::upcast(body.object.get());
        bt->setGravity(ToBt(g));
        // A sleeping body is not integrated, so without waking it a resting one would ignore the
        // change until something disturbed it.
        if (body.dynamic) bt->activate(true);
    });
}

void BulletScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layers {} and {} must both lie in 0..31", a, b);
        return;
    }
    CollisionMatrix matrix = registry_.matrix();
    // The matrix stores which layers meet, the opposite of ignore: (3, 5, true) stores false for
    // that pair, and GetIgnoreLayerCollision(3, 5) then returns true.
    matrix.Set(a, b, !ignore);
    registry_.SetMatrix(matrix);
}

bool BulletScene::GetIgnoreLayerCollision(int a, int b) const {
    // Out-of-range layers read as not ignored, with no error logged, unlike the setter.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !registry_.matrix().Meets(a, b);
}

}  // namespace rp
