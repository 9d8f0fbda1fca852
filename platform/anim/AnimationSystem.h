#pragma once

#include <cstddef>
#include <vector>

#include "platform/app/EngineService.h"

namespace rp {

class Animator;
class RigConstraint;

/// Advances every enabled animator after LateUpdate (so parameters set by game code this frame
/// count) and before rendering, then solves the rig constraints on the sampled poses: aim
/// constraints first, then the limb constraints, so a hand can reach a gun the aim has moved.
/// Animators and constraints join when enabled and leave when disabled.
class AnimationSystem : public EngineService {
public:
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(RigConstraint& constraint);
    void Unregister(RigConstraint& constraint);

    std::size_t animatorCount() const;

    void AfterLateUpdate() override;

private:
    // Slots are cleared rather than erased while a pass runs: an event handler may disable an
    // animator, or a constraint's object, in the middle of it.
    std::vector<Animator*> animators_;
    std::vector<RigConstraint*> constraints_;
    bool running_ = false;
    bool holes_ = false;
};

}  // namespace rp
