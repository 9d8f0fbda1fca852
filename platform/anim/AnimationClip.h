#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/HumanPose.h"
#include "platform/math/Vector3.h"

namespace rp {

/// A named moment of a clip: delivered once per loop to the animator object's
/// AnimationEventReceiver components when playback crosses it.
struct AnimationEvent {
    std::string name;
    float normalizedTime = 0.0f;  ///< 0 is the clip's start, 1 its end
};

/// A motion for the humanoid rig, computed from time rather than stored keys, so every character
/// shares it at no memory cost. Clips are immutable once built and shared between controllers.
class AnimationClip {
public:
    /// Fills a pose for `phase`, the clip's normalized time in [0, 1].
    using Sampler = std::function<void(float phase, HumanPose& out)>;

    AnimationClip(std::string name, float length, bool loop, Sampler sampler);

    const std::string& name() const { return name_; }
    /// seconds
    float length() const { return length_; }
    bool isLooping() const { return loop_; }
    /// Root movement the clip carries, in metres per second along the character's own axes.
    const Vector3& rootVelocity() const { return rootVelocity_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    AnimationClip& SetRootVelocity(const Vector3& metresPerSecond);
    AnimationClip& AddEvent(std::string name, float normalizedTime);

    /// Pose at `normalizedTime` (which may run past 1): looping clips wrap, others hold their end.
    void Sample(float normalizedTime, HumanPose& out) const;
    /// The phase in [0, 1] that `normalizedTime` shows.
    float PhaseAt(float normalizedTime) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    Sampler sampler_;
    Vector3 rootVelocity_{};
    std::vector<AnimationEvent> events_;
};

}  // namespace rp
