#include "platform/physics/BulletScene.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerFilter.h"
#include "platform/physics/OverlapCallback.h"
#include "platform/physics/RayCallback.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SweepCallback.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Rays and sweeps asked to go on forever stop here; nothing in a city lies 100 km away.
constexpr float kFarDistance = 100000.0f;

template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

bool SameScale(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

Vector3 BodyVelocity(const PhysicsBody* body) {
    return body && body->kind == PhysicsBody::Kind::Moving ? ToRp(body->preStepVelocity) : Vector3{};
}

// Bullet damps by a fraction lost per second; the engine's drag is a rate.
btScalar DragToDamping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

BulletScene::BulletScene(const PhysicsSettings& settings)
    : settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      layerFilter_(std::make_unique<LayerFilter>()) {
    rows_.fill(0xffffffffu);
    world_->setGravity(ToBt(settings_.gravity));
    world_->getPairCache()->setOverlapFilterCallback(layerFilter_.get());
    // Scenery never moves on its own; what does move updates its own box.
    world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->pending_ = false;
    }
    for (auto& b : bodies_) {
        if (b->rigidbody) {
            b->rigidbody->world_ = nullptr;
            b->rigidbody->body_ = nullptr;
        }
        b->vehicle.reset();
        RemoveFromWorld(*b);
    }
    bodies_.clear();
}

// ---------------------------------------------------------------------------------------------
// Registration

void BulletScene::AddCollider(Collider& collider, PhysicsWorld& owner) {
    collider.world_ = &owner;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    collider.pending_ = true;
    pending_.push_back(&collider);
}

void BulletScene::RemoveCollider(Collider& collider) {
    if (!collider.world_) return;
    Detach(collider);
    if (collider.pending_) {
        SwapRemove(pending_, &collider);
        collider.pending_ = false;
    }
    Collider* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.world_ = nullptr;
    Deliver(contacts_.Forget(collider));
}

void BulletScene::RebuildCollider(Collider& collider) {
    if (!collider.world_) return;
    // A collider that stops or starts being a trigger ends the pairs it was in as the other kind.
    Deliver(contacts_.Forget(collider));
    Requeue(collider);
}

void BulletScene::AddRigidbody(Rigidbody& rb, PhysicsWorld& owner) {
    auto made = std::make_unique<PhysicsBody>(PhysicsBody::Kind::Moving);
    made->rigidbody = &rb;
    made->host = made.get();
    made->dynamic = !rb.isKinematic();
    made->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, made->compound.get());
    made->object = std::make_unique<btRigidBody>(info);
    PhysicsBody& body = AdoptBody(std::move(made));
    rb.world_ = &owner;
    rb.body_ = &body;
    MarkDirty(body, true);
    // Colliders below that were scenery, or rode a body higher up, ride this one now.
    RequeueSubtree(rb.gameObject());
}

void BulletScene::RemoveRigidbody(Rigidbody& rb) {
    PhysicsBody* body = rb.body_;
    if (!body) return;
    if (auto* bt = btRigidBody::upcast(body->object.get())) {
        rb.velocity_ = ToRp(bt->getLinearVelocity());
        rb.angularVelocity_ = ToRp(bt->getAngularVelocity());
    }
    ReleaseRiders(*body);
    rb.body_ = nullptr;
    rb.world_ = nullptr;
    DestroyBody(*body);
}

void BulletScene::RigidbodyChanged(Rigidbody& rb) {
    if (!rb.body_) return;
    PhysicsBody& body = *rb.body_;
    bool dynamic = !rb.isKinematic();
    if (dynamic != body.dynamic) {
        // Which pairs the broadphase keeps depends on it, and meshes can only ride kinematic bodies.
        body.dynamic = dynamic;
        ReleaseRiders(body);
        RemoveFromWorld(body);
    }
    MarkDirty(body, true);
}

void BulletScene::Requeue(Collider& collider) {
    Detach(collider);
    if (!collider.pending_) {
        collider.pending_ = true;
        pending_.push_back(&collider);
    }
}

void BulletScene::RequeueSubtree(SceneObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->world_ && !c->pending_) Requeue(*c);
    }
}

void BulletScene::ReleaseRiders(PhysicsBody& body) {
    std::vector<Collider*> riders = body.members;
    riders.insert(riders.end(), body.wheels.begin(), body.wheels.end());
    for (auto& other : bodies_) {
        if (other.get() != &body && other->host == &body && other->collider) riders.push_back(other->collider);
    }
    for (Collider* c : riders) Requeue(*c);
}

void BulletScene::Detach(Collider& collider) {
    PhysicsBody* body = collider.body_;
    collider.body_ = nullptr;
    if (!body) return;
    if (body->kind != PhysicsBody::Kind::Moving) {
        if (body->kind == PhysicsBody::Kind::Controller) ReleaseRiders(*body);
        DestroyBody(*body);
        return;
    }
    // Found by address: a collider may get here from its destructor, when its type is gone.
    auto wheel = std::find_if(body->wheels.begin(), body->wheels.end(),
                              [&](WheelCollider* w) { return static_cast<Collider*>(w) == &collider; });
    if (wheel != body->wheels.end()) {
        body->wheels.erase(wheel);
        MarkDirty(*body, false);
        return;
    }
    auto it = std::find(body->members.begin(), body->members.end(), &collider);
    if (it == body->members.end()) return;
    body->members.erase(it);
    body->memberShapes.clear();
    MarkDirty(*body, true);
}

PhysicsBody& BulletScene::AdoptBody(std::unique_ptr<PhysicsBody> body) {
    body->slot = bodies_.size();
    body->object->setUserPointer(body.get());
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

void BulletScene::DestroyBody(PhysicsBody& body) {
    body.vehicle.reset();
    RemoveFromWorld(body);
    SwapRemove(dirty_, &body);
    std::size_t slot = body.slot;
    if (slot != bodies_.size() - 1) {
        std::swap(bodies_[slot], bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
}

void BulletScene::MarkDirty(PhysicsBody& body, bool shape) {
    if (shape) body.shapeDirty = true;
    body.wheelsDirty = true;
    if (std::find(dirty_.begin(), dirty_.end(), &body) == dirty_.end()) dirty_.push_back(&body);
}

// ---------------------------------------------------------------------------------------------
// Building

void BulletScene::Flush() {
    while (!pending_.empty() || !dirty_.empty()) FlushOnce();
}

void BulletScene::FlushOnce() {
    std::vector<Collider*> work;
    work.swap(pending_);
    // Controllers first: triggers under a character travel with its controller.
    std::stable_partition(work.begin(), work.end(),
                          [](Collider* c) { return dynamic_cast<CharacterController*>(c) != nullptr; });
    for (Collider* c : work) {
        c->pending_ = false;
        Build(*c);
    }
    std::vector<PhysicsBody*> dirty;
    dirty.swap(dirty_);
    for (PhysicsBody* b : dirty) {
        if (b->shapeDirty) RebuildMoving(*b);
        if (b->wheelsDirty) RebuildVehicle(*b);
    }
}

PhysicsBody* BulletScene::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->body_ && rb->world_ == collider.world_) return rb->body_;
    }
    return nullptr;
}

const PhysicsBody* BulletScene::FindHost(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->body_) return rb->body_;
            auto* cc = dynamic_cast<CharacterController*>(component.get());
            if (cc && cc != &collider && cc->body_) return cc->body_;
        }
    }
    return nullptr;
}

void BulletScene::Warn(Collider& collider, const std::string& problem) {
    if (collider.warned_) return;
    collider.warned_ = true;
    Debug::LogWarning("Collider on '{}': {}", collider.gameObject().name(), problem);
}

void BulletScene::Build(Collider& collider) {
    ColliderGeometry g = collider.geometry();
    if (auto* wheel = dynamic_cast<WheelCollider*>(&collider)) {
        PhysicsBody* owner = FindOwner(collider);
        if (!owner) {
            Warn(collider, "a wheel needs a Rigidbody on its object or above it; it does nothing");
            return;
        }
        owner->wheels.push_back(wheel);
        collider.body_ = owner;
        MarkDirty(*owner, false);
        return;
    }
    if (dynamic_cast<CharacterController*>(&collider)) {
        BuildSingle(collider, PhysicsBody::Kind::Controller, nullptr);
        return;
    }
    if (collider.isTrigger()) {
        BuildSingle(collider, PhysicsBody::Kind::Trigger, FindHost(collider));
        return;
    }
    if (PhysicsBody* owner = FindOwner(collider)) {
        if (g.kind == ColliderGeometry::Kind::Mesh && owner->dynamic) {
            Warn(collider, "a triangle mesh cannot move with a dynamic Rigidbody; it is left out");
            return;
        }
        owner->members.push_back(&collider);
        collider.body_ = owner;
        owner->memberShapes.clear();
        MarkDirty(*owner, true);
        return;
    }
    BuildSingle(collider, PhysicsBody::Kind::Fixed, nullptr);
}

void BulletScene::BuildSingle(Collider& collider, PhysicsBody::Kind kind, const PhysicsBody* host) {
    auto made = std::make_unique<PhysicsBody>(kind);
    made->collider = &collider;
    made->scale = kind == PhysicsBody::Kind::Controller ? Vector3::one() : collider.transform().lossyScale();
    made->shape = ShapeBuilder::Build(collider.geometry(), made->scale);
    if (!made->shape->problem.empty()) Warn(collider, made->shape->problem);
    if (!made->shape->shape) {
        Warn(collider, "it has no shape to collide with (an empty mesh?)");
        return;
    }
    made->object = std::make_unique<btCollisionObject>();
    made->object->setCollisionShape(made->shape->shape.get());
    made->host = kind == PhysicsBody::Kind::Controller ? made.get() : host;
    int flags = 0;
    switch (kind) {
        case PhysicsBody::Kind::Fixed:
            flags = btCollisionObject::CF_STATIC_OBJECT;
            break;
        case PhysicsBody::Kind::Trigger:
            flags = btCollisionObject::CF_NO_CONTACT_RESPONSE |
                    (host ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
            break;
        case PhysicsBody::Kind::Controller:
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        case PhysicsBody::Kind::Moving:
            break;
    }
    made->object->setCollisionFlags(flags);
    // The narrowphase skips pairs where both sides sleep, and scenery always sleeps: whatever
    // moves with something must stay awake to be seen touching it.
    made->object->forceActivationState(made->host ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    PhysicsBody& body = AdoptBody(std::move(made));
    body.object->setWorldTransform(PieceFrame(collider, body));
    collider.body_ = &body;
    collider.syncedStamp_ = collider.transform().changeStamp();
    collider.syncedLayer_ = collider.gameObject().layer();
    ComputeFilter(body);
    AddToWorld(body);
    if (kind == PhysicsBody::Kind::Controller) {
        // Triggers already built under this character now travel with it.
        for (Collider* c : collider.gameObject().GetComponentsInChildren<Collider>(true)) {
            if (c != &collider && c->world_ && c->body_ && c->isTrigger() && c->body_->host != &body) Requeue(*c);
        }
    }
}

btTransform BulletScene::PieceFrame(const Collider& collider, const PhysicsBody& body) const {
    const Transform& t = collider.transform();
    if (body.kind == PhysicsBody::Kind::Controller) {
        // A character's capsule stays upright whatever its object's rotation.
        const auto& cc = static_cast<const CharacterController&>(collider);
        return btTransform(btQuaternion::getIdentity(), ToBt(t.position() + cc.center()));
    }
    Quaternion r = t.rotation();
    btVector3 offset = body.shape ? body.shape->offset : btVector3(0, 0, 0);
    return btTransform(ToBt(r), ToBt(t.position() + r * ToRp(offset)));
}

btTransform BulletScene::BodyFrame(const Rigidbody& rb) const {
    const Transform& t = rb.transform();
    Quaternion r = t.rotation();
    return btTransform(ToBt(r), ToBt(t.position() + r * rb.centerOfMass()));
}

void BulletScene::RebuildMoving(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    auto* bt = btRigidBody::upcast(body.object.get());
    btVector3 linear = ToBt(rb.velocity_), angular = ToBt(rb.angularVelocity_);
    if (body.inWorld) {
        linear = bt->getLinearVelocity();
        angular = bt->getAngularVelocity();
        RemoveFromWorld(body);
    }
    body.shapeDirty = false;
    body.dynamic = !rb.isKinematic();

    btTransform frame = BodyFrame(rb);
    btTransform inverse = frame.inverse();
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<Collider*> kept;
    std::vector<std::unique_ptr<BuiltShape>> shapes;
    std::vector<Vector3> scales;
    for (Collider* c : body.members) {
        Vector3 scale = c->transform().lossyScale();
        auto built = ShapeBuilder::Build(c->geometry(), scale);
        if (!built->problem.empty()) Warn(*c, built->problem);
        if (!built->shape) {
            Warn(*c, "it has no shape to collide with (an empty mesh?)");
            c->body_ = nullptr;
            continue;
        }
        Quaternion r = c->transform().rotation();
        btTransform world(ToBt(r), ToBt(c->transform().position() + r * ToRp(built->offset)));
        compound->addChildShape(inverse * world, built->shape.get());
        c->childIndex_ = static_cast<int>(kept.size());
        c->syncedStamp_ = c->transform().changeStamp();
        c->syncedLayer_ = c->gameObject().layer();
        kept.push_back(c);
        shapes.push_back(std::move(built));
        scales.push_back(scale);
    }
    bt->setCollisionShape(compound.get());
    body.compound = std::move(compound);
    body.members = std::move(kept);
    body.memberShapes = std::move(shapes);
    body.memberScales = std::move(scales);

    float mass = std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (body.dynamic) {
        if (body.compound->getNumChildShapes() > 0) {
            body.compound->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
    }
    bt->setMassProps(body.dynamic ? mass : 0.0f, inertia);
    bt->updateInertiaTensor();
    int flags =
        bt->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (!body.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    bt->setCollisionFlags(flags);
    if (body.dynamic) {
        bt->forceActivationState(ACTIVE_TAG);
        bt->setDeactivationTime(0);
    } else {
        bt->forceActivationState(DISABLE_DEACTIVATION);
    }
    bt->setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    bt->setDamping(DragToDamping(rb.drag()), DragToDamping(rb.angularDrag()));
    std::uint32_t k = rb.constraints();
    bt->setLinearFactor(
        btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
    bt->setAngularFactor(
        btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
    bt->setWorldTransform(frame);
    bt->setInterpolationWorldTransform(frame);
    bt->setLinearVelocity(body.dynamic ? linear : btVector3(0, 0, 0));
    bt->setAngularVelocity(body.dynamic ? angular : btVector3(0, 0, 0));
    bt->setInterpolationLinearVelocity(bt->getLinearVelocity());
    bt->setInterpolationAngularVelocity(bt->getAngularVelocity());
    rb.syncedStamp_ = rb.transform().changeStamp();
    ComputeFilter(body);
    AddToWorld(body);
    bt->setGravity(rb.useGravity() ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    if (!body.wheels.empty()) body.wheelsDirty = true;
}

void BulletScene::RebuildVehicle(PhysicsBody& body) {
    body.wheelsDirty = false;
    body.vehicle.reset();
    if (body.wheels.empty() || !body.inWorld) return;
    for (std::size_t i = 0; i < body.wheels.size(); ++i) body.wheels[i]->childIndex_ = static_cast<int>(i);
    QueryFilter filter;
    filter.mask = LayerRow(body.rigidbody->gameObject().layer());
    filter.hitTriggers = false;
    filter.ignoreHost = &body;
    body.vehicle = std::make_unique<VehicleRig>(*world_, *btRigidBody::upcast(body.object.get()),
                                                std::max(body.rigidbody->mass(), 1e-4f), filter, body.wheels);
}

void BulletScene::ComputeFilter(PhysicsBody& body) const {
    std::uint32_t group = 0;
    if (body.kind == PhysicsBody::Kind::Moving) {
        for (Collider* c : body.members) group |= 1u << c->gameObject().layer();
        if (group == 0) group = 1u << body.rigidbody->gameObject().layer();
    } else {
        group = 1u << body.collider->gameObject().layer();
    }
    std::uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (group & (1u << layer)) mask |= rows_[static_cast<std::size_t>(layer)];
    }
    body.group = static_cast<int>(group);
    body.mask = static_cast<int>(mask);
}

void BulletScene::AddToWorld(PhysicsBody& body) {
    if (body.inWorld) return;
    if (auto* bt = btRigidBody::upcast(body.object.get())) {
        world_->addRigidBody(bt, body.group, body.mask);
    } else {
        world_->addCollisionObject(body.object.get(), body.group, body.mask);
    }
    body.inWorld = true;
}

void BulletScene::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    if (auto* bt = btRigidBody::upcast(body.object.get())) {
        world_->removeRigidBody(bt);
    } else {
        world_->removeCollisionObject(body.object.get());
    }
    body.inWorld = false;
}

// ---------------------------------------------------------------------------------------------
// Keeping up with the Transforms

void BulletScene::PrepareQuery() {
    Flush();
    Engine* engine = Engine::TryCurrent();
    std::uint64_t frame = engine ? static_cast<std::uint64_t>(engine->clock().frameCount) : 0;
    if (frame != syncedFrame_) SyncTransforms();
}

void BulletScene::SyncTransforms() {
    Flush();
    Engine* engine = Engine::TryCurrent();
    syncedFrame_ = engine ? static_cast<std::uint64_t>(engine->clock().frameCount) : 0;
    std::vector<Collider*> requeue;
    for (auto& body : bodies_) SyncBody(*body, requeue);
    if (requeue.empty()) return;
    for (Collider* c : requeue) Requeue(*c);
    Flush();
}

void BulletScene::SyncBody(PhysicsBody& body, std::vector<Collider*>& requeue) {
    if (body.kind != PhysicsBody::Kind::Moving) {
        Collider& c = *body.collider;
        int layer = c.gameObject().layer();
        if (layer != c.syncedLayer_) {
            c.syncedLayer_ = layer;
            RemoveFromWorld(body);
            ComputeFilter(body);
            AddToWorld(body);
        }
        std::uint64_t stamp = c.transform().changeStamp();
        if (stamp == c.syncedStamp_) return;
        c.syncedStamp_ = stamp;
        if (body.kind != PhysicsBody::Kind::Controller && !SameScale(c.transform().lossyScale(), body.scale)) {
            requeue.push_back(&c);
            return;
        }
        // Scenery that moves may have been hung under a body or a character since it was built.
        bool adopted = body.kind == PhysicsBody::Kind::Fixed                   ? FindOwner(c) != nullptr
                       : body.kind == PhysicsBody::Kind::Trigger && !body.host ? FindHost(c) != nullptr
                                                                               : false;
        if (adopted) {
            requeue.push_back(&c);
            return;
        }
        if (body.kind == PhysicsBody::Kind::Trigger && body.host) {
            const PhysicsBody& host = *body.host;
            const Transform& hostTransform = host.rigidbody ? host.rigidbody->transform() : host.collider->transform();
            if (!c.transform().IsChildOf(hostTransform) && &c.transform() != &hostTransform) {
                requeue.push_back(&c);
                return;
            }
        }
        body.object->setWorldTransform(PieceFrame(c, body));
        world_->updateSingleAabb(body.object.get());
        // A trigger moved by hand must look again at bodies asleep inside it, or they never leave.
        if (body.kind == PhysicsBody::Kind::Trigger && !body.host) body.object->activate(true);
        return;
    }

    Rigidbody& rb = *body.rigidbody;
    auto* bt = btRigidBody::upcast(body.object.get());
    bool layerMoved = false;
    for (Collider* m : body.members) layerMoved = layerMoved || m->gameObject().layer() != m->syncedLayer_;
    if (layerMoved) {
        for (Collider* m : body.members) m->syncedLayer_ = m->gameObject().layer();
        RemoveFromWorld(body);
        ComputeFilter(body);
        AddToWorld(body);
        if (body.vehicle) MarkDirty(body, false);
    }
    std::uint64_t stamp = rb.transform().changeStamp();
    bool moved = stamp != rb.syncedStamp_;
    if (moved) {
        rb.syncedStamp_ = stamp;
        btTransform frame = BodyFrame(rb);
        bt->setWorldTransform(frame);
        // A dynamic body placed by hand arrives without sweeping; a kinematic one gets the
        // velocity of its move at the next step and pushes what is in the way.
        if (body.dynamic) {
            bt->setInterpolationWorldTransform(frame);
            bt->activate(true);
        }
        world_->updateSingleAabb(bt);
    }
    bool childMoved = false;
    btTransform inverse = bt->getWorldTransform().inverse();
    for (std::size_t i = 0; i < body.members.size(); ++i) {
        Collider& m = *body.members[i];
        std::uint64_t ms = m.transform().changeStamp();
        if (ms == m.syncedStamp_) continue;
        m.syncedStamp_ = ms;
        if (&m.transform() != &rb.transform() && !m.transform().IsChildOf(rb.transform())) {
            requeue.push_back(&m);
            continue;
        }
        if (i < body.memberScales.size() && !SameScale(m.transform().lossyScale(), body.memberScales[i])) {
            MarkDirty(body, true);
            continue;
        }
        if (i >= body.memberShapes.size()) continue;
        Quaternion r = m.transform().rotation();
        btTransform world(ToBt(r), ToBt(m.transform().position() + r * ToRp(body.memberShapes[i]->offset)));
        btTransform local = inverse * world;
        const btTransform& current = body.compound->getChildTransform(static_cast<int>(i));
        if ((local.getOrigin() - current.getOrigin()).length2() > 1e-10f ||
            !(local.getRotation() == current.getRotation())) {
            body.compound->updateChildTransform(static_cast<int>(i), local, false);
            childMoved = true;
        }
    }
    if (childMoved) {
        body.compound->recalculateLocalAabb();
        world_->updateSingleAabb(bt);
    }
}

// ---------------------------------------------------------------------------------------------
// Stepping

void BulletScene::Step(float dt) {
    RestoreSimulated();
    SyncTransforms();
    for (auto& body : bodies_) {
        if (body->kind != PhysicsBody::Kind::Moving || !body->inWorld) continue;
        auto* bt = btRigidBody::upcast(body->object.get());
        body->preStepVelocity = bt->getLinearVelocity();
        body->previous = bt->getWorldTransform();
        body->hasPrevious = true;
        if (!body->dynamic && body->hasTarget) bt->setWorldTransform(body->target);
        if (body->vehicle) body->vehicle->ApplyInputs(dt);
    }
    // One internal step of exactly dt: the engine runs the fixed-step accumulator itself.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    for (auto& body : bodies_) {
        if (body->vehicle) body->vehicle->AfterStep(dt);
    }
    CollectContacts();
}

void BulletScene::WriteBack() {
    for (auto& body : bodies_) {
        if (body->kind != PhysicsBody::Kind::Moving || !body->inWorld) continue;
        Rigidbody& rb = *body->rigidbody;
        auto* bt = btRigidBody::upcast(body->object.get());
        bool write = body->dynamic ? bt->isActive() : body->hasTarget;
        body->hasTarget = false;
        if (!write) continue;
        if (!body->dynamic) body->preStepVelocity = bt->getLinearVelocity();
        const btTransform& frame = bt->getWorldTransform();
        Quaternion r = ToRp(frame.getRotation());
        rb.transform().SetPositionAndRotation(ToRp(frame.getOrigin()) - r * rb.centerOfMass(), r);
        rb.syncedStamp_ = rb.transform().changeStamp();
        for (Collider* m : body->members) m->syncedStamp_ = m->transform().changeStamp();
    }
}

void BulletScene::ShowInterpolated(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (auto& body : bodies_) {
        if (body->kind != PhysicsBody::Kind::Moving || !body->inWorld || !body->dynamic || !body->hasPrevious) continue;
        Rigidbody& rb = *body->rigidbody;
        if (!rb.interpolate()) continue;
        auto* bt = btRigidBody::upcast(body->object.get());
        // Someone placed the body by hand since the step: show it where they put it.
        if (rb.transform().changeStamp() != rb.syncedStamp_) continue;
        const btTransform& now = bt->getWorldTransform();
        btVector3 origin = body->previous.getOrigin().lerp(now.getOrigin(), alpha);
        btQuaternion turn = body->previous.getRotation().slerp(now.getRotation(), alpha);
        Quaternion r = ToRp(turn);
        rb.transform().SetPositionAndRotation(ToRp(origin) - r * rb.centerOfMass(), r);
        rb.syncedStamp_ = rb.transform().changeStamp();
        for (Collider* m : body->members) m->syncedStamp_ = m->transform().changeStamp();
        body->displaced = true;
    }
}

void BulletScene::RestoreSimulated() {
    for (auto& body : bodies_) {
        if (!body->displaced) continue;
        body->displaced = false;
        Rigidbody& rb = *body->rigidbody;
        // Moved by hand while drawn: that move wins, and the next sync takes it as a teleport.
        if (rb.transform().changeStamp() != rb.syncedStamp_) continue;
        const btTransform& now = body->object->getWorldTransform();
        Quaternion r = ToRp(now.getRotation());
        rb.transform().SetPositionAndRotation(ToRp(now.getOrigin()) - r * rb.centerOfMass(), r);
        rb.syncedStamp_ = rb.transform().changeStamp();
        for (Collider* m : body->members) m->syncedStamp_ = m->transform().changeStamp();
    }
}

void BulletScene::CollectContacts() {
    contacts_.BeginStep();
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const auto* a = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
        if (!a || !b || !PhysicsBody::MayTouch(*a, *b)) continue;
        bool trigger = a->kind == PhysicsBody::Kind::Trigger || b->kind == PhysicsBody::Kind::Trigger;
        // Triggers report overlap; solid contacts count from the contact offset on.
        float reach = trigger ? 0.0f : settings_.contactOffset;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > reach) continue;
            Collider* ca = a->ColliderAt(p.m_index0);
            Collider* cb = b->ColliderAt(p.m_index1);
            if (!ca || !cb) continue;
            contacts_.Touch(*ca, *cb, trigger, ToRp(p.getPositionWorldOnB()), ToRp(p.m_normalWorldOnB), p.getDistance(),
                            BodyVelocity(a), BodyVelocity(b));
        }
    }
    Deliver(contacts_.EndStep());
}

void BulletScene::Deliver(std::vector<ContactEvent> events) {
    if (events.empty()) return;
    // Order by the colliders' creation, so a run plays out the same every time.
    std::stable_sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        auto key = [](const ContactEvent& e) {
            return std::make_pair(e.a ? e.a->instanceId() : 0, e.b ? e.b->instanceId() : 0);
        };
        return key(x) < key(y);
    });
    auto receivers = [](Collider& c) {
        std::vector<Ref<Component>> out;
        auto add = [&out](SceneObject& o) {
            for (const auto& comp : o.components()) out.emplace_back(comp.get());
        };
        add(c.gameObject());
        Rigidbody* rb = c.body_ && c.body_->kind == PhysicsBody::Kind::Moving  ? c.body_->rigidbody
                        : c.body_ && c.body_->host && c.body_->host->rigidbody ? c.body_->host->rigidbody
                                                                               : nullptr;
        if (rb && &rb->gameObject() != &c.gameObject()) add(rb->gameObject());
        return out;
    };
    for (ContactEvent& e : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? e.a.get() : e.b.get();
            Collider* other = side == 0 ? e.b.get() : e.a.get();
            if (!self || !other) break;
            Collision collision;
            if (e.type == ContactEvent::Type::CollisionEnter) {
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                collision.relativeVelocity = side == 0 ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
                collision.contacts = e.contacts;
                if (side == 1) {
                    for (ContactPoint& p : collision.contacts) {
                        p.normal = -p.normal;
                        std::swap(p.thisCollider, p.otherCollider);
                    }
                }
            }
            for (const Ref<Component>& ref : receivers(*self)) {
                Component* comp = ref.get();
                Collider* peer = side == 0 ? e.b.get() : e.a.get();
                // An object on its way out hears nothing, whatever order its components stop in.
                if (!comp || !comp->isActiveAndEnabled() || !comp->gameObject().activeInHierarchy() || !peer) continue;
                switch (e.type) {
                    case ContactEvent::Type::TriggerEnter:
                        comp->OnTriggerEnter(*peer);
                        break;
                    case ContactEvent::Type::TriggerStay:
                        comp->OnTriggerStay(*peer);
                        break;
                    case ContactEvent::Type::TriggerExit:
                        comp->OnTriggerExit(*peer);
                        break;
                    case ContactEvent::Type::CollisionEnter:
                        comp->OnCollisionEnter(collision);
                        break;
                }
            }
        }
    }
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

bool BulletScene::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit* hit) {
    if (!(maxDistance >= 0.0f) || ray.direction.sqrMagnitude() < 1e-12f) return false;
    PrepareQuery();
    float length = std::min(maxDistance, kFarDistance);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
    RayCallback callback(filter, false);
    world_->rayTest(from, to, callback);
    if (callback.hits().empty()) return false;
    if (hit) {
        const RayCallback::Hit& h = callback.hits().front();
        hit->point = ToRp(from.lerp(to, h.fraction));
        hit->normal = ToRp(h.normal);
        hit->distance = h.fraction * length;
        hit->collider = h.collider;
        hit->rigidbody = h.collider->attachedRigidbody();
    }
    return true;
}

std::vector<RaycastHit> BulletScene::RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter) {
    std::vector<RaycastHit> out;
    if (!(maxDistance >= 0.0f) || ray.direction.sqrMagnitude() < 1e-12f) return out;
    PrepareQuery();
    float length = std::min(maxDistance, kFarDistance);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * length);
    RayCallback callback(filter, true);
    world_->rayTest(from, to, callback);
    std::vector<RayCallback::Hit> hits = callback.hits();
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
    for (const RayCallback::Hit& h : hits) {
        // A mesh may be crossed more than once; each collider answers once, where it is met first.
        bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) { return r.collider == h.collider; });
        if (seen) continue;
        RaycastHit r;
        r.point = ToRp(from.lerp(to, h.fraction));
        r.normal = ToRp(h.normal);
        r.distance = h.fraction * length;
        r.collider = h.collider;
        r.rigidbody = h.collider->attachedRigidbody();
        out.push_back(r);
    }
    return out;
}

bool BulletScene::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                             const QueryFilter& filter, RaycastHit* hit) {
    Vector3 dir = direction.normalized();
    if (!(maxDistance >= 0.0f) || dir.sqrMagnitude() < 0.5f) return false;
    if (!(radius > 0.0f)) return Raycast(Ray(origin, dir), maxDistance, filter, hit);
    PrepareQuery();
    float length = std::min(maxDistance, kFarDistance);
    btSphereShape probe(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    // Like a ray, a sphere cast does not report what it starts inside.
    SweepCallback callback(filter, ToBt(dir), true);
    world_->convexSweepTest(&probe, from, to, callback);
    if (!callback.collider) return false;
    if (hit) {
        hit->point = ToRp(callback.point);
        hit->normal = ToRp(callback.normal);
        hit->distance = callback.m_closestHitFraction * length;
        hit->collider = callback.collider;
        hit->rigidbody = callback.collider->attachedRigidbody();
    }
    return true;
}

std::vector<Collider*> BulletScene::OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                                  bool stopAtFirst) {
    if (!(radius > 0.0f)) return {};
    PrepareQuery();
    btSphereShape shape(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback callback(filter, &probe, stopAtFirst);
    world_->contactTest(&probe, callback);
    return std::move(callback.colliders);
}

// ---------------------------------------------------------------------------------------------
// Character controllers, bodies, wheels

QueryFilter BulletScene::MoverFilter(const CharacterController& controller) const {
    QueryFilter filter;
    filter.mask = LayerRow(controller.gameObject().layer());
    filter.hitTriggers = false;
    filter.ignoreHost = controller.body_;
    return filter;
}

void BulletScene::PlaceController(CharacterController& controller) {
    PhysicsBody* body = controller.body_;
    controller.syncedStamp_ = controller.transform().changeStamp();
    if (!body) return;
    body->object->setWorldTransform(PieceFrame(controller, *body));
    world_->updateSingleAabb(body->object.get());
}

btRigidBody* BulletScene::RigidBodyOf(const Rigidbody& rb) {
    Flush();
    return rb.body_ && rb.body_->inWorld ? btRigidBody::upcast(rb.body_->object.get()) : nullptr;
}

void BulletScene::MoveBody(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
    btRigidBody* bt = RigidBodyOf(rb);
    if (!bt) {
        rb.transform().SetPositionAndRotation(position, rotation);
        return;
    }
    btTransform frame(ToBt(rotation), ToBt(position + rotation * rb.centerOfMass()));
    PhysicsBody& body = *rb.body_;
    if (!body.dynamic) {
        body.target = frame;
        body.hasTarget = true;
        return;
    }
    bt->setWorldTransform(frame);
    bt->setInterpolationWorldTransform(frame);
    bt->activate(true);
    world_->updateSingleAabb(bt);
    body.hasPrevious = false;
    rb.transform().SetPositionAndRotation(position, rotation);
    rb.syncedStamp_ = rb.transform().changeStamp();
}

const VehicleRig* BulletScene::VehicleOf(const WheelCollider& wheel) const {
    PhysicsBody* body = wheel.body_;
    if (!body || body->kind != PhysicsBody::Kind::Moving || !body->vehicle) return nullptr;
    if (wheel.childIndex_ < 0 || wheel.childIndex_ >= static_cast<int>(body->wheels.size())) return nullptr;
    return body->vehicle.get();
}

// ---------------------------------------------------------------------------------------------
// World settings

void BulletScene::SetGravity(const Vector3& g) {
    settings_.gravity = g;
    world_->setGravity(ToBt(g));
    // The world only tells bodies that are awake; sleeping ones would wake to the old gravity.
    for (auto& body : bodies_) {
        if (body->kind != PhysicsBody::Kind::Moving || !body->rigidbody->useGravity()) continue;
        auto* bt = btRigidBody::upcast(body->object.get());
        bt->setGravity(ToBt(g));
        if (body->dynamic) bt->activate(true);
    }
}

void BulletScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogError("IgnoreLayerCollision: layers {} and {} must both lie in 0..31", a, b);
        return;
    }
    auto set = [&](int row, int column) {
        std::uint32_t bit = 1u << column;
        auto& r = rows_[static_cast<std::size_t>(row)];
        r = ignore ? (r & ~bit) : (r | bit);
    };
    set(a, b);
    set(b, a);
    // Pairs the broadphase holds already are only dropped when their objects enter it again.
    std::uint32_t touched = (1u << a) | (1u << b);
    for (auto& body : bodies_) {
        if ((static_cast<std::uint32_t>(body->group) & touched) == 0 || !body->inWorld) continue;
        RemoveFromWorld(*body);
        ComputeFilter(*body);
        AddToWorld(*body);
        if (body->vehicle) MarkDirty(*body, false);
    }
}

bool BulletScene::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (rows_[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

}  // namespace rp
