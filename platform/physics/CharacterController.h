#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace rp {

/// Which sides of the capsule touched something during the last Move (bit flags).
enum CollisionFlags : std::uint32_t {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

/// An upright capsule moved only by Move: it slides along walls, climbs steps up to stepOffset,
/// walks slopes up to slopeLimit and stays on the ground going down them. Nothing pushes it; it
/// blocks rigid bodies like a kinematic body and sets off triggers.
class CharacterController : public Collider {
public:
    CharacterController();

    /// Moves by `motion` (world metres) at once, colliding with every non-trigger collider whose
    /// layer collides with this object's layer.
    std::uint32_t Move(const Vector3& motion);
    /// Moves at `speed` (m/s, horizontal) for this frame under gravity; true when grounded after.
    bool SimpleMove(const Vector3& speed);

    /// Displacement of the last Move divided by the frame time, m/s.
    const Vector3& velocity() const { return velocity_; }
    /// Touching ground below after the last Move.
    bool isGrounded() const { return (collisionFlags_ & kCollidedBelow) != 0; }
    std::uint32_t collisionFlags() const { return collisionFlags_; }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Metres.
    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Full height including both caps, metres.
    float height() const { return height_; }
    void SetHeight(float h);
    /// Tallest ledge climbed without jumping, metres.
    float stepOffset() const { return stepOffset_; }
    void SetStepOffset(float metres);
    /// Steepest walkable ground, degrees from horizontal.
    float slopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    /// Gap kept between the capsule and what it touches, metres.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float metres);
    /// Moves shorter than this are ignored, metres.
    float minMoveDistance() const { return minMoveDistance_; }
    void SetMinMoveDistance(float metres);
    /// Whether other bodies and queries see the capsule at all.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool value);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_{0, 1, 0};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.0f;
    float skinWidth_ = 0.02f;
    float minMoveDistance_ = 0.001f;
    bool detectCollisions_ = true;
    Vector3 velocity_;
    std::uint32_t collisionFlags_ = kCollidedNone;
    float verticalSpeed_ = 0.0f;  ///< SimpleMove's own fall speed, m/s
};

}  // namespace rp
