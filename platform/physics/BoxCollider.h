#pragma once

#include "platform/physics/Collider.h"

namespace rp {

/// An oriented box: buildings, kerbs, ground slabs, crates.
class BoxCollider : public Collider {
public:
    /// Local offset of the box centre, metres.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// Edge lengths in local space before scale, metres.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& s);

    ColliderGeometry geometry() const override;

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace rp
