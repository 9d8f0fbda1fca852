#pragma once

#include "platform/physics/Collider.h"

namespace rp {

/// A capsule along one local axis: bodies, limbs, poles.
class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Metres, before scale.
    float radius() const { return radius_; }
    void SetRadius(float r);
    /// Full length including both caps, metres; never less than twice the radius in effect.
    float height() const { return height_; }
    void SetHeight(float h);
    /// 0 along X, 1 along Y, 2 along Z.
    int direction() const { return direction_; }
    void SetDirection(int axis);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace rp
