#pragma once

#include "platform/physics/Collider.h"

namespace rp {

/// A ball; under non-uniform scale it takes the largest axis.
class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Metres, before scale.
    float radius() const { return radius_; }
    void SetRadius(float r);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace rp
