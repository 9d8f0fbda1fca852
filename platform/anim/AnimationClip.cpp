/*
 * Holds a clip's timing, events and root velocity, and turns a running time into a phase for the
 * sampler to pose.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Debug.h"
#include "platform/math/Mathf.h"

namespace rp {

AnimationClip::AnimationClip(std::string name, float length, bool loop, Sampler sampler)
    : name_(std::move(name)), length_(length), loop_(loop), sampler_(std::move(sampler)) {
    // Written as a negation so that NaN is caught too; Animator divides by this length.
    if (!(length_ > 0.0f)) {
        Debug::LogWarning("Animation clip '{}' has length {}; using 1 s", name_, length_);
        length_ = 1.0f;
    }
}

AnimationClip& AnimationClip::SetRootVelocity(const Vector3& metresPerSecond) {
    rootVelocity_ = metresPerSecond;
    return *this;
}

AnimationClip& AnimationClip::AddEvent(std::string name, float normalizedTime) {
    events_.push_back({std::move(name), Mathf::Clamp01(normalizedTime)});
    return *this;
}

float AnimationClip::PhaseAt(float normalizedTime) const {
    if (!loop_) return Mathf::Clamp01(normalizedTime);
    // 2.25 shows 0.25, and exactly 1 shows the start again.
    return normalizedTime - std::floor(normalizedTime);
}

void AnimationClip::Sample(float normalizedTime, HumanPose& out) const {
    // Whatever the sampler leaves unset keeps its default, not the caller's old pose.
    out = HumanPose{};
    if (sampler_) sampler_(PhaseAt(normalizedTime), out);
}

}  // namespace rp
