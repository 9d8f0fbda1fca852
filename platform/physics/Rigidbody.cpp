/*
 * Keeps a body's settings in the component and reaches the matching btRigidBody through the world
 * stored in body_. Setters store their value first and then pass it on, so they also work outside
 * a world, where readers fall back to the stored velocities or the Transform and forces are
 * dropped. Bullet places a body by its centre of mass while the Transform holds the object's
 * origin, so poses read from Bullet are shifted by the rotated centerOfMass_.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// Uses the world the body was registered with, not PhysicsWorld::Current(), so removal reaches the
// right world even if another engine is current by then.
PhysicsWorld* WorldOf(const PhysicsBody* body) { return body ? body->owner : nullptr; }
btRigidBody* Body(PhysicsWorld* world, const Rigidbody& rb) { return world ? world->scene().RigidBodyOf(rb) : nullptr; }
}  // namespace

Rigidbody::Rigidbody() { receivesFrameCalls_ = false; }

Rigidbody::~Rigidbody() {
    // Takes out a body destroyed while still registered, so the world is not left with a pointer
    // to a dead component.
    if (PhysicsWorld* w = WorldOf(body_)) w->scene().RemoveRigidbody(*this);
}

void Rigidbody::OnEnable() {
    // Without a world the component just stays unregistered; a PhysicsWorld created later picks it
    // up in its constructor if it is still enabled.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->scene().AddRigidbody(*this, *w);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = WorldOf(body_)) w->scene().RemoveRigidbody(*this);
}

// Call it after the field is stored, because the scene is handed only the component and not the
// new value. Outside a world it does nothing.
void Rigidbody::Changed() {
    if (PhysicsWorld* w = WorldOf(body_)) w->scene().RigidbodyChanged(*this);
}

void Rigidbody::SetMass(float kg) {
    // Bullet treats a mass of 0 as a static body, so SetMass(0) stores 0.0001 instead.
    mass_ = std::max(kg, 1e-4f);
    Changed();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Repeating the current value returns before Changed, so a script may set it every frame
    // without disturbing the scene.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    Changed();
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    Changed();
}

void Rigidbody::SetDrag(float value) {
    drag_ = std::max(value, 0.0f);
    Changed();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag_ = std::max(value, 0.0f);
    Changed();
}

void Rigidbody::SetConstraints(std::uint32_t flags) {
    constraints_ = flags;
    Changed();
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    // The simulation changes Bullet's velocity and not velocity_, so the stored value answers only
    // while there is no Bullet body.
    return bt ? ToRp(bt->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    btRigidBody* bt = Body(WorldOf(body_), *this);
    // On a kinematic body the new value stays in velocity_ alone, while velocity() goes on reading
    // Bullet's.
    if (!bt || isKinematic_) return;
    bt->setLinearVelocity(ToBt(v));
    // Bullet does not integrate a sleeping body, so without waking it the new velocity would have
    // no effect until something else did.
    bt->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    return bt ? ToRp(bt->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    btRigidBody* bt = Body(WorldOf(body_), *this);
    if (!bt || isKinematic_) return;
    bt->setAngularVelocity(ToBt(w));
    bt->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    if (!bt || isKinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            // Forces add up until Bullet integrates them over the step; the impulse modes below
            // change the velocity at once.
            bt->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: for 1200 kg and 2 m/s² it gets 2400 N, which moves
            // the body at 2 m/s².
            bt->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            bt->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            bt->applyCentralImpulse(f * mass_);
            break;
    }
    bt->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    if (!bt || isKinematic_) return;
    btVector3 f = ToBt(force);
    // Bullet expects the point relative to the centre of mass, in world axes. A point exactly
    // there gives a zero arm, and the push causes no turn.
    btVector3 arm = ToBt(worldPoint) - bt->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            bt->applyForce(f, arm);
            break;
        case ForceMode::Acceleration:
            bt->applyForce(f * mass_, arm);
            break;
        case ForceMode::Impulse:
            bt->applyImpulse(f, arm);
            break;
        case ForceMode::VelocityChange:
            bt->applyImpulse(f * mass_, arm);
            break;
    }
    bt->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    if (!bt || isKinematic_) return;
    btVector3 t = ToBt(torque);
    // The mass-free modes turn the wanted angular change into a torque through the inertia.
    btMatrix3x3 inertia = bt->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force:
            bt->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // With an inertia of 4 about an axis, a wanted 3 rad/s² becomes a torque of 12, which
            // Bullet divides by 4 again.
            bt->applyTorque(inertia * t);
            break;
        case ForceMode::Impulse:
            bt->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            bt->applyTorqueImpulse(inertia * t);
            break;
    }
    bt->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Keeps a rotation already waiting in the target, so MovePosition after MoveRotation in the
    // same step does not undo the turn.
    Quaternion r = body_ && body_->hasTarget ? ToRp(body_->target.getRotation()) : rotation();
    if (PhysicsWorld* w = WorldOf(body_)) {
        w->scene().MoveBody(*this, position, r);
    } else {
        transform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    Vector3 p = body_ && body_->hasTarget ? ToRp(body_->target.getOrigin()) - rotation * centerOfMass_ : position();
    if (PhysicsWorld* w = WorldOf(body_)) {
        w->scene().MoveBody(*this, p, rotation.normalized());
    } else {
        transform().SetRotation(rotation);
    }
}

Vector3 Rigidbody::position() const {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    if (!bt) return transform().position();
    Quaternion r = ToRp(bt->getWorldTransform().getRotation());
    // The offset is local, so it is rotated into world axes first. Unrotated, with a centre of
    // mass at (0, -0.5, 0) and Bullet's origin at height 1.5, the object's origin lies at 2.0.
    return ToRp(bt->getWorldTransform().getOrigin()) - r * centerOfMass_;
}

Quaternion Rigidbody::rotation() const {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    return bt ? ToRp(bt->getWorldTransform().getRotation()) : transform().rotation();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    if (!bt) return velocity_;
    // Adds the spin's share to the linear velocity: at 10 m/s along x and 2 rad/s about y, a point
    // 1 m along z from the centre of mass moves at 12 m/s along x.
    return ToRp(bt->getVelocityInLocalPoint(ToBt(worldPoint) - bt->getCenterOfMassPosition()));
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* bt = Body(WorldOf(body_), *this);
    // A body outside a world counts as not sleeping.
    return bt && !bt->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* bt = Body(WorldOf(body_), *this)) bt->activate(true);
}

}  // namespace rp
