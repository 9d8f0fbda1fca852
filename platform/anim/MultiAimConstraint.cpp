/*
 * Turns one bone towards a target object or fixed point, capped by an angle limit and scaled by
 * weight. The base class calls Solve only when Ready confirms a bone, and uses WrittenBone to save
 * and restore its rotation.
 */
#include "platform/anim/MultiAimConstraint.h"

#include <algorithm>

#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void MultiAimConstraint::SetConstrainedObject(Transform* bone) { bone_ = bone ? &bone->gameObject() : nullptr; }
Transform* MultiAimConstraint::constrainedObject() const { return bone_ ? &bone_->transform() : nullptr; }
void MultiAimConstraint::SetTarget(Transform* target) { target_ = target ? &target->gameObject() : nullptr; }
Transform* MultiAimConstraint::target() const { return target_ ? &target_->transform() : nullptr; }

Transform* MultiAimConstraint::WrittenBone(int index) const { return index == 0 ? constrainedObject() : nullptr; }

bool MultiAimConstraint::Ready() const { return static_cast<bool>(bone_); }

void MultiAimConstraint::Solve(float weight) {
    Transform& bone = *constrainedObject();
    Vector3 goal = target_ ? target_->transform().position() : targetPoint;
    Quaternion rotation = bone.rotation();
    Vector3 current = rotation * aimAxis;
    Vector3 wanted = goal - bone.position();
    // A goal on the bone itself, or a zero aim axis, gives no direction to turn by.
    if (wanted.sqrMagnitude() < 1e-8f || current.sqrMagnitude() < 1e-8f) return;
    Quaternion turn = Quaternion::FromToRotation(current, wanted);
    float angle = Vector3::Angle(current, wanted);
    // The limit caps the angle before weight scales it: 90 degrees with limit 60 and weight 0.5
    // allows 30, a Slerp fraction of 1/3.
    float allowed = std::min(angle, std::max(limit, 0.0f)) * weight;
    if (angle > 1e-4f) turn = Quaternion::Slerp(Quaternion::identity(), turn, allowed / angle);
    bone.SetRotation(turn * rotation);
}

}  // namespace rp
