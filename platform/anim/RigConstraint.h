#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"

namespace rp {

/// Base of the constraints that bend an animated pose toward a goal with a weight (0 leaves the
/// pose alone, 1 applies the constraint fully). The AnimationSystem applies them after sampling.
/// On a bone that nothing re-poses between frames, each frame starts again from the pose the
/// constraint found, so a partial weight stays partial instead of creeping to the full turn.
class RigConstraint : public Component {
public:
    static constexpr int kLastOrder = 1;

    RigConstraint() { receivesFrameCalls_ = false; }

    float weight() const { return weight_; }
    /// Clamped to [0, 1].
    void SetWeight(float weight);

    /// Passes run in increasing order: aiming the body (0) before placing limbs on it (1).
    virtual int order() const = 0;
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

protected:
    static constexpr int kMaxBones = 2;
    /// The bones whose local rotations Solve writes; nullptr for a missing one.
    virtual Transform* WrittenBone(int index) const = 0;
    /// Bends the pose with `weight` in (0, 1]; called only when every bone it needs is present.
    virtual void Solve(float weight) = 0;
    virtual bool Ready() const = 0;

private:
    struct Written {
        Quaternion before;
        Quaternion after;
        bool valid = false;
    };
    float weight_ = 1.0f;
    std::array<Written, kMaxBones> written_{};
};

}  // namespace rp
