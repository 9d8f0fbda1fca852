/*
 * Keeps Bullet's collision objects in step with the scene's colliders and rigidbodies. Changes
 * mostly mark work: colliders wait in pending_, moving bodies in dirty_, and Flush builds shapes
 * and fills the world until both lists are empty. A solid collider joins the compound of the
 * nearest rigidbody at or above it, or becomes a fixed object; triggers and controllers get
 * objects of their own, and a wheel goes to its rigidbody's vehicle. Fixed pieces have their
 * transforms watched, so that moved scenery can be collected through TakeMovedScenery. Records and
 * bodies store their own list positions, which removal has to keep right.
 */
#include "platform/physics/BodyRegistry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/Debug.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

// Fills the gap with the last element, so the order of the list changes. An absent item is
// ignored; DestroyBody counts on that, as it calls this whether or not the body is dirty.
template <class T>
void SwapRemove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// Bullet damps by a fraction lost per second; the engine's drag is a rate.
btScalar DragToDamping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

BodyRegistry::BodyRegistry(btDiscreteDynamicsWorld& world, const PhysicsSettings& settings)
    : world_(world), settings_(settings) {}

BodyRegistry::~BodyRegistry() {
    for (auto& r : colliders_) r->collider->record_ = nullptr;
    for (auto& b : bodies_) {
        if (b->rigidbody) b->rigidbody->body_ = nullptr;
        b->vehicle.reset();
        RemoveFromWorld(*b);
    }
    bodies_.clear();
    for (auto& [transform, watched] : watchers_) transform->SetWatcher(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Registration

void BodyRegistry::AddCollider(Collider& collider, PhysicsWorld& owner) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->world = &owner;
    record->slot = colliders_.size();
    record->pending = true;
    collider.record_ = record.get();
    colliders_.push_back(std::move(record));
    pending_.push_back(&collider);
}

void BodyRegistry::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    Detach(collider);
    if (record->pending) SwapRemove(pending_, &collider);
    // The last record takes the freed slot: removing slot 1 of 4 moves slot 3's record there and
    // renumbers it. Records are held by pointer, so each collider's record_ stays valid through
    // the move.
    std::size_t slot = record->slot;
    if (slot != colliders_.size() - 1) {
        std::swap(colliders_[slot], colliders_.back());
        colliders_[slot]->slot = slot;
    }
    collider.record_ = nullptr;
    colliders_.pop_back();
}

void BodyRegistry::AddRigidbody(Rigidbody& rb, PhysicsWorld& owner) {
    auto made = std::make_unique<PhysicsBody>(PhysicsBody::Kind::Moving);
    made->rigidbody = &rb;
    made->owner = &owner;
    made->host = made.get();
    made->dynamic = !rb.isKinematic();
    made->compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, made->compound.get());
    made->object = std::make_unique<btRigidBody>(info);
    PhysicsBody& body = AdoptBody(std::move(made));
    rb.body_ = &body;
    MarkDirty(body, true);
    // Colliders below that were scenery, or rode a body higher up, ride this one now.
    RequeueSubtree(rb.gameObject());
}

void BodyRegistry::RemoveRigidbody(Rigidbody& rb) {
    PhysicsBody* body = rb.body_;
    if (!body) return;
    if (auto* bt = btRigidBody::upcast(body->object.get())) {
        // The velocities go back to the component so that a body made for it later starts with
        // them: RebuildMoving reads them when the body is not yet in the world.
        rb.velocity_ = ToRp(bt->getLinearVelocity());
        rb.angularVelocity_ = ToRp(bt->getAngularVelocity());
    }
    // Riders are released while the body still exists, because Detach edits its lists. They look
    // for a new owner at the next Flush, when body_ is null and the search passes this rigidbody
    // by.
    ReleaseRiders(*body);
    rb.body_ = nullptr;
    DestroyBody(*body);
}

void BodyRegistry::RigidbodyChanged(Rigidbody& rb) {
    if (!rb.body_) return;
    PhysicsBody& body = *rb.body_;
    bool dynamic = !rb.isKinematic();
    if (dynamic != body.dynamic) {
        // Which pairs the broadphase keeps depends on it, and meshes can only ride kinematic bodies.
        body.dynamic = dynamic;
        ReleaseRiders(body);
        RemoveFromWorld(body);
    }
    // Mass, drag, gravity and constraints are all applied in RebuildMoving, so any change asks for
    // a full rebuild even when no shape differs.
    MarkDirty(body, true);
}

void BodyRegistry::Requeue(Collider& collider) {
    Detach(collider);
    ColliderRecord& record = *collider.record_;
    if (!record.pending) {
        record.pending = true;
        pending_.push_back(&collider);
    }
}

void BodyRegistry::RequeueSubtree(SceneObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->record_ && !c->record_->pending) Requeue(*c);
    }
}

void BodyRegistry::ReleaseRiders(PhysicsBody& body) {
    // A copy, since Requeue calls Detach, which erases from the very lists being walked.
    std::vector<Collider*> riders = body.members;
    riders.insert(riders.end(), body.wheels.begin(), body.wheels.end());
    // Triggers riding this body have objects of their own and are found by their host pointer.
    // They are gathered before any is requeued, because Requeue destroys those objects and
    // reorders moving_.
    for (PhysicsBody* other : moving_) {
        if (other != &body && other->host == &body && other->collider) riders.push_back(other->collider);
    }
    for (Collider* c : riders) Requeue(*c);
}

void BodyRegistry::Detach(Collider& collider) {
    PhysicsBody* body = collider.record_->body;
    collider.record_->body = nullptr;
    if (!body) return;
    if (body->kind != PhysicsBody::Kind::Moving) {
        // Triggers travelling with the character point to this body as their host, so they must
        // let go before it is freed.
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

PhysicsBody& BodyRegistry::AdoptBody(std::unique_ptr<PhysicsBody> body) {
    body->slot = bodies_.size();
    body->object->setUserPointer(body.get());
    if (body->moves()) {
        body->movingSlot = moving_.size();
        moving_.push_back(body.get());
    }
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

// Undoes AdoptBody and frees the body, so the reference passed in is dead on return. The vehicle
// goes first because it was built on the rigid body, and the body must leave dirty_ or the next
// Flush would follow a freed pointer.
void BodyRegistry::DestroyBody(PhysicsBody& body) {
    body.vehicle.reset();
    RemoveFromWorld(body);
    SwapRemove(dirty_, &body);
    if (body.movingSlot != PhysicsBody::kNotMoving) {
        std::size_t at = body.movingSlot;
        moving_[at] = moving_.back();
        moving_[at]->movingSlot = at;
        moving_.pop_back();
    } else if (body.collider) {
        Unwatch(body.collider->transform());
    }
    std::size_t slot = body.slot;
    if (slot != bodies_.size() - 1) {
        std::swap(bodies_[slot], bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Watching fixed scenery

void BodyRegistry::Watch(Transform& transform) {
    ++watchers_[&transform].pieces;
    transform.SetWatcher(this);
}

void BodyRegistry::Unwatch(Transform& transform) {
    // Another fixed piece on the same object keeps the watch.
    auto it = watchers_.find(&transform);
    if (it == watchers_.end() || --it->second.pieces > 0) return;
    watchers_.erase(it);
    if (transform.watcher() == this) transform.SetWatcher(nullptr);
    movedScenery_.erase(std::remove(movedScenery_.begin(), movedScenery_.end(), &transform), movedScenery_.end());
}

void BodyRegistry::OnTransformChanged(Transform& transform) {
    // A piece moved many times in a frame, or under a parent moved with all its children, is
    // looked at once.
    auto it = watchers_.find(&transform);
    if (it == watchers_.end() || it->second.queued) return;
    it->second.queued = true;
    movedScenery_.push_back(&transform);
}

void BodyRegistry::TakeMovedScenery(std::vector<Transform*>& out) {
    out.clear();
    // The swap empties movedScenery_ and gives it the caller's old buffer to reuse. Clearing the
    // queued marks afterwards lets a later move be queued again.
    out.swap(movedScenery_);
    for (Transform* t : out) {
        if (auto it = watchers_.find(t); it != watchers_.end()) it->second.queued = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Building

void BodyRegistry::Flush() {
    while (!pending_.empty() || !dirty_.empty()) FlushOnce();
}

void BodyRegistry::FlushOnce() {
    std::vector<Collider*> work;
    // Build can requeue colliders, so the list is taken over first and additions land in pending_
    // for the next pass, which Flush runs.
    work.swap(pending_);
    // Controllers first: triggers under a character travel with its controller.
    std::stable_partition(work.begin(), work.end(),
                          [](const Collider* c) { return c->role() == ColliderRole::Controller; });
    for (Collider* c : work) {
        c->record_->pending = false;
        Build(*c);
    }
    std::vector<PhysicsBody*> dirty;
    // Taken only after the builds: Build may destroy bodies, and DestroyBody removes them from
    // dirty_ but not from a local copy.
    dirty.swap(dirty_);
    for (PhysicsBody* b : dirty) {
        // The shape comes before the wheels, since RebuildMoving puts the body into the world and
        // RebuildVehicle makes no rig for a body outside it.
        if (b->shapeDirty) RebuildMoving(*b);
        if (b->wheelsDirty) RebuildVehicle(*b);
    }
}

// Walks from the collider's own object to the root and takes the first Rigidbody whose body
// belongs to the same PhysicsWorld. One without a body is passed over, so the collider can go to a
// rigidbody further up.
PhysicsBody* BodyRegistry::FindOwner(const Collider& collider) const {
    const PhysicsWorld* world = collider.record_ ? collider.record_->world : nullptr;
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->body_ && rb->body_->owner == world) return rb->body_;
    }
    return nullptr;
}

// Like FindOwner, but a character controller counts as well, and on one object the earlier
// component wins. A controller is found only once it has a body, which is why FlushOnce builds
// controllers first and BuildSingle requeues triggers built earlier.
const PhysicsBody* BodyRegistry::FindHost(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->body_) return rb->body_;
            auto* c = dynamic_cast<Collider*>(component.get());
            if (c && c != &collider && c->role() == ColliderRole::Controller && c->record_ && c->record_->body) {
                return c->record_->body;
            }
        }
    }
    return nullptr;
}

void BodyRegistry::Warn(Collider& collider, const std::string& problem) {
    if (collider.record_->warned) return;
    collider.record_->warned = true;
    Debug::LogWarning("Collider on '{}': {}", collider.gameObject().name(), problem);
}

void BodyRegistry::Build(Collider& collider) {
    ColliderGeometry g = collider.geometry();
    switch (collider.role()) {
        case ColliderRole::Wheel: {
            PhysicsBody* owner = FindOwner(collider);
            if (!owner) {
                Warn(collider, "a wheel needs a Rigidbody on its object or above it; it does nothing");
                return;
            }
            owner->wheels.push_back(static_cast<WheelCollider*>(&collider));
            collider.record_->body = owner;
            MarkDirty(*owner, false);
            return;
        }
        case ColliderRole::Controller:
            BuildSingle(collider, PhysicsBody::Kind::Controller, nullptr);
            return;
        case ColliderRole::Shape:
            break;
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
        collider.record_->body = owner;
        owner->memberShapes.clear();
        MarkDirty(*owner, true);
        return;
    }
    BuildSingle(collider, PhysicsBody::Kind::Fixed, nullptr);
}

void BodyRegistry::BuildSingle(Collider& collider, PhysicsBody::Kind kind, const PhysicsBody* host) {
    auto made = std::make_unique<PhysicsBody>(kind);
    made->collider = &collider;
    // A character's capsule ignores the scale of its object.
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
    // Placed before AddToWorld, because Bullet computes the broadphase box from the transform as
    // the object is inserted; group and mask are read at that moment too.
    body.object->setWorldTransform(PieceFrame(collider, body));
    ColliderRecord& record = *collider.record_;
    record.body = &body;
    record.syncedStamp = collider.transform().changeStamp();
    record.syncedLayer = collider.gameObject().layer();
    if (!body.moves()) Watch(collider.transform());
    ComputeFilter(body);
    AddToWorld(body);
    if (kind == PhysicsBody::Kind::Controller) {
        // Triggers already built under this character now travel with it.
        for (Collider* c : collider.gameObject().GetComponentsInChildren<Collider>(true)) {
            if (c != &collider && c->record_ && c->record_->body && c->isTrigger() && c->record_->body->host != &body) {
                Requeue(*c);
            }
        }
    }
}

btTransform BodyRegistry::PieceFrame(const Collider& collider, const PhysicsBody& body) const {
    const Transform& t = collider.transform();
    if (body.kind == PhysicsBody::Kind::Controller) {
        // A character's capsule stays upright whatever its object's rotation.
        const auto& cc = static_cast<const CharacterController&>(collider);
        return btTransform(btQuaternion::getIdentity(), ToBt(t.position() + cc.center()));
    }
    Quaternion r = t.rotation();
    // The offset turns with the object: at (5, 3, 0), an offset of (0, 1, 0) under a half turn
    // about Z becomes (0, -1, 0) and the piece sits at (5, 2, 0).
    btVector3 offset = body.shape ? body.shape->offset : btVector3(0, 0, 0);
    return btTransform(ToBt(r), ToBt(t.position() + r * ToRp(offset)));
}

// Bullet takes a rigid body's origin as its centre of mass, so the frame sits there and not at the
// object's position: an unrotated object at height 2 with its centre at (0, -0.5, 0) gets a frame
// at height 1.5.
btTransform BodyRegistry::BodyFrame(const Rigidbody& rb) const {
    const Transform& t = rb.transform();
    Quaternion r = t.rotation();
    return btTransform(ToBt(r), ToBt(t.position() + r * rb.centerOfMass()));
}
void BodyRegistry::RebuildMoving(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    auto* bt = btRigidBody::upcast(body.object.get());
    // Outside the world the component's velocities apply; inside it, Bullet's own are the current
    // ones and replace them.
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
            c->record_->body = nullptr;
            continue;
        }
        Quaternion r = c->transform().rotation();
        btTransform world(ToBt(r), ToBt(c->transform().position() + r * ToRp(built->offset)));
        // Children are placed relative to the centre of mass: with an unrotated frame at (10, 0,
        // 0), a shape at (12, 0, 0) becomes a child at (2, 0, 0).
        compound->addChildShape(inverse * world, built->shape.get());
        // Members without a shape are skipped, so the index matches the compound's child: if the
        // second of three has none, the third gets index 1.
        c->record_->childIndex = static_cast<int>(kept.size());
        c->record_->syncedStamp = c->transform().changeStamp();
        c->record_->syncedLayer = c->gameObject().layer();
        kept.push_back(c);
        shapes.push_back(std::move(built));
        scales.push_back(scale);
    }
    // The object is pointed at the new compound before the assignment below frees the old one.
    // Moving the unique_ptrs leaves the built shapes at their addresses, so the compound's child
    // pointers stay valid.
    bt->setCollisionShape(compound.get());
    body.compound = std::move(compound);
    body.members = std::move(kept);
    body.memberShapes = std::move(shapes);
    body.memberScales = std::move(scales);

    // Bullet takes zero mass to mean an immovable body, so a dynamic one is kept slightly above
    // it.
    float mass = std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (body.dynamic) {
        if (body.compound->getNumChildShapes() > 0) {
            body.compound->calculateLocalInertia(mass, inertia);
        } else {
            // With no colliders there is no shape to derive inertia from, and Bullet lets a body
            // with zero inertia take no spin; a mass of 10 gets 1 on each axis.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
    }
    bt->setMassProps(body.dynamic ? mass : 0.0f, inertia);
    bt->updateInertiaTensor();
    // setMassProps turns the static flag on for zero mass, so the flags are corrected only after
    // it; a kinematic body would otherwise be marked static as well.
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
    // A drag of 1 gives 1 - e^-1, about 0.632: after one second some 0.368 of the speed is left.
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
    body.syncedStamp = rb.transform().changeStamp();
    ComputeFilter(body);
    AddToWorld(body);
    // Set after AddToWorld, because addRigidBody gives a dynamic body the world's gravity unless
    // the flag set above forbids it.
    bt->setGravity(rb.useGravity() ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
    if (!body.wheels.empty()) body.wheelsDirty = true;
}

void BodyRegistry::RebuildVehicle(PhysicsBody& body) {
    body.wheelsDirty = false;
    body.vehicle.reset();
    if (body.wheels.empty() || !body.inWorld) return;
    for (std::size_t i = 0; i < body.wheels.size(); ++i) Record(*body.wheels[i])->childIndex = static_cast<int>(i);
    QueryFilter filter;
    filter.mask = matrix_.Row(body.rigidbody->gameObject().layer());
    filter.hitTriggers = false;
    filter.ignoreHost = &body;
    body.vehicle =
        std::make_unique<VehicleRig>(world_, *btRigidBody::upcast(body.object.get()),
                                     std::max(body.rigidbody->mass(), 1e-4f), filter, body.wheels, departures_);
}

// A moving body carries the layer bits of all its members: colliders on layers 0 and 3 give group
// 1 | 8 = 9 and a mask joining matrix rows 0 and 3. With no members the rigidbody's own layer is
// used.
void BodyRegistry::ComputeFilter(PhysicsBody& body) const {
    std::uint32_t group = 0;
    if (body.kind == PhysicsBody::Kind::Moving) {
        for (Collider* c : body.members) group |= 1u << c->gameObject().layer();
        if (group == 0) group = 1u << body.rigidbody->gameObject().layer();
    } else {
        group = 1u << body.collider->gameObject().layer();
    }
    std::uint32_t mask = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (group & (1u << layer)) mask |= matrix_.Row(layer);
    }
    body.group = static_cast<int>(group);
    body.mask = static_cast<int>(mask);
}

void BodyRegistry::AddToWorld(PhysicsBody& body) {
    if (body.inWorld) return;
    if (auto* bt = btRigidBody::upcast(body.object.get())) {
        world_.addRigidBody(bt, body.group, body.mask);
    } else {
        world_.addCollisionObject(body.object.get(), body.group, body.mask);
    }
    body.inWorld = true;
}

void BodyRegistry::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    ++departures_;
    if (auto* bt = btRigidBody::upcast(body.object.get())) {
        world_.removeRigidBody(bt);
    } else {
        world_.removeCollisionObject(body.object.get());
    }
    body.inWorld = false;
}

// Bullet copies group and mask into the broadphase proxy on insertion, so a new filter needs the
// object taken out and put back. The vehicle is marked too, since its mask was read from the
// matrix when the rig was made.
void BodyRegistry::Refilter(PhysicsBody& body) {
    if (!body.inWorld) return;
    RemoveFromWorld(body);
    ComputeFilter(body);
    AddToWorld(body);
    if (body.vehicle) MarkDirty(body, false);
}

void BodyRegistry::SetMatrix(const CollisionMatrix& matrix) {
    std::uint32_t changed = 0;
    for (int layer = 0; layer < 32; ++layer) {
        if (matrix.Row(layer) != matrix_.Row(layer)) changed |= 1u << layer;
    }
    // Stored before the loop, as Refilter reads the new rows from matrix_. Turning off layers 2
    // and 5 for each other changes both rows, so changed is 4 | 32 = 36; a body with group 32 is
    // refiltered, one with group 1 is left alone.
    matrix_ = matrix;
    if (changed == 0) return;
    // Pairs the broadphase holds already are only dropped when their objects enter it again.
    for (auto& body : bodies_) {
        if ((static_cast<std::uint32_t>(body->group) & changed) != 0) Refilter(*body);
    }
}

// The vehicle is marked in both cases; shape adds the compound rebuild. The search keeps a body in
// dirty_ once, so FlushOnce handles it once per pass.
void BodyRegistry::MarkDirty(PhysicsBody& body, bool shape) {
    if (shape) body.shapeDirty = true;
    body.wheelsDirty = true;
    if (std::find(dirty_.begin(), dirty_.end(), &body) == dirty_.end()) dirty_.push_back(&body);
}

}  // namespace rp
