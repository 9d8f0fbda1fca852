#include "platform/anim/RigConstraint.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/app/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace rp {

void RigConstraint::SetWeight(float weight) { weight_ = Mathf::Clamp01(weight); }

void RigConstraint::Apply() {
    for (int i = 0; i < kMaxBones; ++i) {
        Written& w = written_[static_cast<std::size_t>(i)];
        Transform* bone = WrittenBone(i);
        if (!bone) {
            w.valid = false;
            continue;
        }
        // Still holding what we wrote: no animator posed it since, so undo our own turn first.
        if (w.valid && bone->localRotation() == w.after) bone->SetLocalRotation(w.before);
        w.before = bone->localRotation();
    }
    if (weight_ > 0.0f && Ready()) Solve(weight_);
    for (int i = 0; i < kMaxBones; ++i) {
        Written& w = written_[static_cast<std::size_t>(i)];
        if (Transform* bone = WrittenBone(i)) {
            w.after = bone->localRotation();
            w.valid = true;
        }
    }
}

void RigConstraint::OnEnable() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* system = e->GetService<AnimationSystem>()) system->Register(*this);
    }
}

void RigConstraint::OnDisable() {
    // Switched off: an unanimated bone goes back to the pose it had without us.
    for (int i = 0; i < kMaxBones; ++i) {
        Written& w = written_[static_cast<std::size_t>(i)];
        Transform* bone = WrittenBone(i);
        if (bone && w.valid && bone->localRotation() == w.after) bone->SetLocalRotation(w.before);
        w.valid = false;
    }
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* system = e->GetService<AnimationSystem>()) system->Unregister(*this);
    }
}

}  // namespace rp
