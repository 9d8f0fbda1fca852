/*
 * Moves an upright capsule through the physics scene and keeps the outcome of the last move. Move
 * hands the sweep to CharacterMover, writes the resulting position back to the transform, then
 * stores velocity and collision flags. SimpleMove builds on Move by adding a fall speed, and
 * relies on those stored flags to know whether the character stands on ground.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

CharacterController::CharacterController() : Collider(ColliderRole::Controller) {}

std::uint32_t CharacterController::Move(const Vector3& motion) {
    float dt = Time::deltaTime();
    Vector3 start = transform().position();
    // The old flags stay, so a grounded character remains grounded through a skipped move.
    // Standing in SimpleMove at dt 0.01 and gravity -9.81 asks for about 0.00098 m, below the
    // default 0.001.
    if (motion.magnitude() < minMoveDistance_) {
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }
    std::uint32_t flags = kCollidedNone;
    Vector3 end = start + motion;
    if (physicsWorld()) {
        BulletScene& scene = physicsWorld()->scene();
        scene.PrepareQuery(static_cast<std::uint64_t>(Time::frameCount()));
        // Someone may have placed the character by hand since its last move.
        scene.PlaceController(*this);
        CharacterMover mover(scene, *this);
        btVector3 centre = mover.Move(ToBt(start + center_), ToBt(motion), isGrounded(), flags);
        // The mover works on the capsule's centre, so the offset added going in comes off again
        // here.
        end = ToRp(centre) - center_;
    }
    // Without a physics world nothing stands in the way.
    transform().SetPosition(end);
    if (physicsWorld()) physicsWorld()->scene().PlaceController(*this);
    velocity_ = dt > 0.0f ? (end - start) / dt : Vector3::zero();
    collisionFlags_ = flags;
    return flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    Vector3 g = physicsWorld() ? physicsWorld()->gravity() : Vector3{0.0f, -9.81f, 0.0f};
    // On the ground the fall speed restarts at one frame of gravity instead of building up, yet
    // still presses down so that Move can find the floor.
    verticalSpeed_ = isGrounded() ? g.y * dt : verticalSpeed_ + g.y * dt;
    Move(Vector3{speed.x * dt, verticalSpeed_ * dt, speed.z * dt});
    if (isGrounded()) verticalSpeed_ = 0.0f;
    return isGrounded();
}

void CharacterController::SetCenter(const Vector3& c) {
    center_ = c;
    // An offset changes only where the capsule sits, so it is placed again, not rebuilt.
    if (physicsWorld()) physicsWorld()->scene().PlaceController(*this);
}

void CharacterController::SetRadius(float r) {
    radius_ = std::max(r, 0.01f);
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CharacterController::SetStepOffset(float metres) { stepOffset_ = std::max(metres, 0.0f); }

void CharacterController::SetSlopeLimit(float degrees) { slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f); }

void CharacterController::SetSkinWidth(float metres) { skinWidth_ = std::max(metres, 0.001f); }

void CharacterController::SetMinMoveDistance(float metres) { minMoveDistance_ = std::max(metres, 0.0f); }

void CharacterController::SetDetectCollisions(bool value) {
    if (detectCollisions_ == value) return;
    detectCollisions_ = value;
    ShapeChanged();
}

ColliderGeometry CharacterController::geometry() const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::Capsule;
    g.center = center_;
    g.radius = radius_;
    // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.6 gives 1.0, a
    // sphere.
    g.height = std::max(height_, 2.0f * radius_);
    g.axis = 1;
    return g;
}

}  // namespace rp
