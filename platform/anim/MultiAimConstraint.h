#pragma once

#include "platform/anim/RigConstraint.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;

/// Turns one bone (the chest, to bend the upper body; the head, to look) so that its aim axis
/// points at a target, by the constraint's weight.
class MultiAimConstraint : public RigConstraint {
public:
    int order() const override { return 0; }

    void SetConstrainedObject(Transform* bone);
    Transform* constrainedObject() const;
    /// The target to follow; without one the constraint aims at targetPoint.
    void SetTarget(Transform* target);
    Transform* target() const;

    /// World point aimed at while no target transform is set.
    Vector3 targetPoint{};
    /// The bone's own axis that should point at the target.
    Vector3 aimAxis = Vector3::forward();
    /// Largest turn, degrees, so a target behind the character does not wring its spine.
    float limit = 180.0f;

protected:
    Transform* WrittenBone(int index) const override;
    bool Ready() const override;
    void Solve(float weight) override;

private:
    Ref<SceneObject> bone_;
    Ref<SceneObject> target_;
};

}  // namespace rp
