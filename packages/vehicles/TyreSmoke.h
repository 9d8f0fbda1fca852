#pragma once

#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rp {

class Material;
class SceneObject;

/// Grey puffs where tyres slide hard: a small ring of spheres shared by the cars of a scene, each
/// swelling, rising and shrinking away over its life, the oldest reused first.
class TyreSmoke : public Component {
public:
    explicit TyreSmoke(int capacity = 48) : capacity_(capacity) {}

    /// Seconds a puff lives.
    float lifetime = 1.1f;

    /// Starts a puff at `point`, drifting with `velocity` (m/s).
    void Puff(const Vector3& point, const Vector3& velocity);
    /// Puffs in the air now.
    int active() const;

    void Awake() override;
    void Update() override;

private:
    struct Puffball {
        SceneObject* object = nullptr;  // a child of this object, alive as long as it is
        Vector3 velocity;
        float age = 0.0f;
    };
    void Place(Puffball& p) const;

    int capacity_;
    std::vector<Puffball> puffs_;
    std::shared_ptr<Material> material_;
    int next_ = 0;
};

}  // namespace rp
