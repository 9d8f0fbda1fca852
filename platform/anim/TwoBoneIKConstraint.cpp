/*
 * Turns the root and mid bones of a limb so that its tip lands on the target. Solve first bends
 * both joints to the angles that the bone lengths and the target distance call for, then swings
 * the whole limb onto the target and, with a hint, spins it. It works on world rotations, and
 * later steps read positions left by the earlier ones, so their order matters.
 */
#include "platform/anim/TwoBoneIKConstraint.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// Null gives an empty Ref, so SetHint(nullptr) takes the hint away and SetTarget(nullptr) makes
// Ready false.
Ref<SceneObject> RefOf(Transform* t) { return t ? &t->gameObject() : nullptr; }
Transform* TransformOf(const Ref<SceneObject>& o) { return o ? &o->transform() : nullptr; }

float AngleBetween(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-12f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN; the clamp prevents that.
    return std::acos(std::clamp(Vector3::Dot(a, b) / denom, -1.0f, 1.0f));
}
}  // namespace

void TwoBoneIKConstraint::SetBones(Transform* root, Transform* mid, Transform* tip) {
    root_ = RefOf(root);
    mid_ = RefOf(mid);
    tip_ = RefOf(tip);
}
void TwoBoneIKConstraint::SetTarget(Transform* target) { target_ = RefOf(target); }
void TwoBoneIKConstraint::SetHint(Transform* hint) { hint_ = RefOf(hint); }
Transform* TwoBoneIKConstraint::root() const { return TransformOf(root_); }
Transform* TwoBoneIKConstraint::mid() const { return TransformOf(mid_); }
Transform* TwoBoneIKConstraint::tip() const { return TransformOf(tip_); }

Transform* TwoBoneIKConstraint::WrittenBone(int index) const {
    return index == 0 ? root() : index == 1 ? mid() : nullptr;
}

bool TwoBoneIKConstraint::Ready() const { return root_ && mid_ && tip_ && target_; }

void TwoBoneIKConstraint::Solve(float weight) {
    Transform& rootBone = *root();
    Transform& midBone = *mid();
    Transform& tipBone = *tip();
    Quaternion rootLocal = rootBone.localRotation();
    Quaternion midLocal = midBone.localRotation();

    Vector3 a = rootBone.position();
    Vector3 b = midBone.position();
    Vector3 c = tipBone.position();
    Vector3 t = target_->transform().position();
    float lab = (b - a).magnitude();
    float lcb = (c - b).magnitude();
    // Leaves before anything is written: a bone without length has no angles, and a target on the
    // root gives no direction.
    if (lab < 1e-5f || lcb < 1e-5f || (t - a).sqrMagnitude() < 1e-10f) return;
    // Never quite straight: a fully stretched limb has no bend plane left for the next frame.
    float lat = std::clamp((t - a).magnitude(), 1e-4f, (lab + lcb) * 0.9999f);

    // Law of cosines: the angles at the shoulder and the elbow that put the hand `lat` away.
    float acab0 = AngleBetween(c - a, b - a);
    float babc0 = AngleBetween(a - b, c - b);
    // With both bones 1 long and the target 1 away, both cosines are 0.5 and both angles 60
    // degrees. With the target 3 away, `lat` was cut to 1.9998 and the limb ends nearly straight.
    float acab1 = std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
    float babc1 = std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));

    Vector3 bendAxis = Vector3::Cross(c - a, b - a);
    if (hint_) {
        bendAxis = Vector3::Cross(c - a, hint_->transform().position() - a);
    } else if (bendAxis.sqrMagnitude() < 1e-10f) {
        bendAxis = Vector3::Cross(c - a, rootBone.rotation() * poleAxis);
    }
    // A cross product near zero means the limb runs parallel to the vector just tried, and
    // normalizing it would give no usable axis.
    if (bendAxis.sqrMagnitude() < 1e-10f) bendAxis = Vector3::Cross(c - a, Vector3::forward());
    if (bendAxis.sqrMagnitude() < 1e-10f) bendAxis = Vector3::right();
    bendAxis = bendAxis.normalized();

    // Root first: this carries the mid bone along, and a turn about `bendAxis` leaves that axis as
    // it was, so it still serves for the elbow.
    rootBone.SetRotation(Quaternion::AngleAxis((acab1 - acab0) * Mathf::Rad2Deg, bendAxis) * rootBone.rotation());
    midBone.SetRotation(Quaternion::AngleAxis((babc1 - babc0) * Mathf::Rad2Deg, bendAxis) * midBone.rotation());

    // Now the limb has the right length; swing it from the shoulder onto the target.
    rootBone.SetRotation(Quaternion::FromToRotation(tipBone.position() - a, t - a) * rootBone.rotation());

    if (hint_) {
        // Spin the limb about the shoulder-to-target line so the elbow faces the hint.
        Vector3 axis = (t - a).normalized();
        Vector3 elbow = Vector3::ProjectOnPlane(midBone.position() - a, axis);
        Vector3 toward = Vector3::ProjectOnPlane(hint_->transform().position() - a, axis);
        // A straight limb, or a hint on the line itself, has no sideways direction to turn by.
        if (elbow.sqrMagnitude() > 1e-8f && toward.sqrMagnitude() > 1e-8f) {
            rootBone.SetRotation(Quaternion::FromToRotation(elbow, toward) * rootBone.rotation());
        }
    }

    if (weight < 1.0f) {
        // Blending local rotations keeps the mid bone's share independent of the root's: at 0.5
        // each joint ends halfway.
        rootBone.SetLocalRotation(Quaternion::Slerp(rootLocal, rootBone.localRotation(), weight));
        midBone.SetLocalRotation(Quaternion::Slerp(midLocal, midBone.localRotation(), weight));
    }
}

}  // namespace rp
