#pragma once

#include <cstdint>

namespace rp {

class SceneObject;

/// Anything a fist, a bullet or a car can hurt.
class Damagable {
public:
    /// `damager` dealt the hit and may be absent; `damage` is in hit points.
    virtual void TakeDamage(SceneObject* damager, std::int32_t damage) = 0;

protected:
    ~Damagable() = default;
};

}  // namespace rp
