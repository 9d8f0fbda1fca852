#pragma once

#include "platform/anim/RigConstraint.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;

/// Bends a two-bone limb (upper arm, forearm, hand) so that its tip reaches a target, by the
/// constraint's weight: the left hand onto a rifle's fore-grip, a hand onto a steering wheel.
/// A target out of reach gets the limb stretched straight toward it.
class TwoBoneIKConstraint : public RigConstraint {
public:
    int order() const override { return 1; }

    /// The three joints of the limb, root first; each a child of the one before.
    void SetBones(Transform* root, Transform* mid, Transform* tip);
    void SetTarget(Transform* target);
    /// Optional: the elbow (or knee) bends toward this point.
    void SetHint(Transform* hint);
    Transform* root() const;
    Transform* mid() const;
    Transform* tip() const;

    /// Without a hint, the side a straight limb bends toward, in the root bone's own axes;
    /// the default suits arms, whose elbows point back.
    Vector3 poleAxis = Vector3::back();

protected:
    Transform* WrittenBone(int index) const override;
    bool Ready() const override;
    void Solve(float weight) override;

private:
    Ref<SceneObject> root_;
    Ref<SceneObject> mid_;
    Ref<SceneObject> tip_;
    Ref<SceneObject> target_;
    Ref<SceneObject> hint_;
};

}  // namespace rp
