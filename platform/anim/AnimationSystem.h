#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/anim/AnimationView.h"
#include "platform/app/EngineService.h"

namespace rp {

class Animator;
class RigConstraint;

/// How much less often far and unseen characters are animated. Their clip time always advances
/// by the whole time that passed, so events fire as many times and a character seen again is in
/// step with one that was never out of sight.
struct AnimationLodSettings {
    /// Metres within which a character runs every frame even unseen: fists and guns hang from its
    /// bones, and a fighter beside or behind the camera must still land his blows. At most nearDistance.
    float fightDistance = 6.0f;
    float nearDistance = 20.0f;  ///< metres from the main camera within which it runs every frame
    float farDistance = 45.0f;   ///< metres beyond which it runs every `farInterval` frames (every 2nd between)
    int farInterval = 4;         ///< frames, 1..16
    /// Frames between the advances of a character nobody saw, 1..16; its pose is held meanwhile
    /// and sampled again the first frame it is seen.
    int unseenInterval = 4;
};

/// Advances every enabled animator after LateUpdate (so parameters set by game code this frame
/// count) and before rendering, then solves the rig constraints on the sampled poses: aim
/// constraints first, then the limb constraints, so a hand can reach a gun the aim has moved.
/// Animators and constraints join when enabled and leave when disabled.
///
/// With a view (the renderer's, or the camera's frustum where nothing is drawn), far and unseen
/// characters run less often, as the level of detail settings say; the frames they skip are spread
/// over the crowd.
class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(AnimationLodSettings lod = {});

    /// The picture the level of detail follows, for as long as its owner keeps it; none runs every
    /// animator every frame.
    void SetView(std::weak_ptr<AnimationView> view) { view_ = std::move(view); }
    bool hasView() const { return !view_.expired(); }
    const AnimationLodSettings& lod() const { return lod_; }

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(RigConstraint& constraint);
    void Unregister(RigConstraint& constraint);

    std::size_t animatorCount() const;

    void AfterLateUpdate() override;

private:
    // Slots are cleared rather than erased while a pass runs: an event handler may disable an
    // animator, or a constraint's object, in the middle of it.
    struct Slot {
        Animator* animator = nullptr;
        float owed = 0.0f;  ///< scaled seconds not yet played
        bool held = false;  ///< its pose was not sampled at its last advance
    };
    int IntervalFor(AnimationView* view, const Animator& a, const Vector3* eye, bool& pose) const;

    AnimationLodSettings lod_;
    std::weak_ptr<AnimationView> view_;
    std::vector<Slot> animators_;
    std::vector<RigConstraint*> constraints_;
    bool running_ = false;
    bool holes_ = false;
};

}  // namespace rp
