#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorHash.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/HumanPose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class HumanoidRig;

/// Runs a shared AnimatorController for one character: parameters set by game code pick states
/// and cross-fades, and the sampled pose is written to the bones of the HumanoidRig on this object
/// (or its children). Without a rig the graph still runs, so game code can read its state.
/// The AnimationSystem service advances every enabled animator once a frame, after LateUpdate;
/// without that service the animator stands still.
class Animator : public Component {
public:
    Animator();

    static constexpr int StringToHash(std::string_view name) { return AnimatorHash(name); }

    /// Starts every layer at its default state with the controller's default parameter values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(AnimatorHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    bool GetBool(int hash) const;
    /// A trigger stays set until a transition that tests it fires, or until ResetTrigger.
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
    void ResetTrigger(int hash);
    /// Whether a trigger is set and not yet consumed.
    bool GetTrigger(std::string_view name) const { return GetTrigger(AnimatorHash(name)); }
    bool GetTrigger(int hash) const;

    /// Jumps to a state at once, ending any cross-fade. `layer` -1 takes the first layer that has it.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f) {
        Play(AnimatorHash(state), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    /// Fades from the current pose into a state over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = 0.0f) {
        CrossFade(AnimatorHash(state), seconds, layer, normalizedTime);
    }
    void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedTime = 0.0f);

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    /// The state being faded into; an empty info when the layer is not in transition.
    AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of the layer with this name, or -1.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    /// 0 hides an override layer, 1 shows it fully; the base layer always counts fully.
    void SetLayerWeight(int layer, float weight);

    /// Moves this object by the root movement of the clips it plays (fighting lunges, for example).
    bool applyRootMotion = false;
    /// Playback rate of every layer; 0 freezes the graph.
    float speed = 1.0f;
    /// Root movement of the last evaluation, world metres, whether or not it was applied.
    const Vector3& deltaPosition() const { return deltaPosition_; }
    /// The pose sampled by the last evaluation.
    const HumanPose& pose() const { return pose_; }
    /// Whether a rig was found to pose; known from the first evaluation on.
    bool hasRig() const { return static_cast<bool>(rig_); }
    /// Looks for the rig again at the next evaluation, after the character's model was rebuilt.
    void Rebind();

    /// Advances the graph by `deltaTime` scaled seconds, delivers clip events and poses the rig;
    /// without `pose` the rig and pose() keep the last sampled pose (a character out of sight).
    void Evaluate(float deltaTime, bool pose = true);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        float time = 0.0f;      ///< normalized
        float previous = 0.0f;  ///< normalized time before the last advance
    };
    struct Layer {
        Playing current;
        Playing next;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        /// A fade cut short by another: the pose on screen at the cut, faded from instead of `current`.
        HumanPose frozen{};
        bool fromFrozen = false;
    };

    int ParameterIndex(int hash, AnimatorParameterType type, const char* operation) const;
    void WarnOnce(int hash, const char* message) const;
    int ResolveLayer(int stateHash, int layer) const;
    const AnimatorState& StateOf(int layer, int state) const;
    float StateLength(const AnimatorState& state) const;
    bool StateLoops(const AnimatorState& state) const;
    void Advance(int layer, Playing& p, float deltaTime, float rootShare);
    void CollectEvents(const AnimatorState& state, const Playing& p);
    void CheckTransitions(int layer);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t, const AnimatorState& from, const Playing& p) const;
    void StartTransition(int layer, int destination, float duration, float normalizedTime);
    void ConsumeTriggers(const AnimatorTransition& t);
    bool SampleState(const AnimatorState& state, float normalizedTime, HumanPose& out) const;
    bool SampleLayer(int layer, HumanPose& out) const;
    /// How much of the override layers the base layer lets through, 0 to 1.
    float OverrideShare() const;
    void FindRig();
    void BuildPose();
    void WriteRig();
    void Deliver();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParameterValue> values_;
    std::vector<Layer> layers_;
    Ref<HumanoidRig> rig_;
    bool rigFound_ = false;
    HumanPose pose_{};
    Vector3 rootDelta_{};  ///< local metres gathered during one evaluation
    Vector3 deltaPosition_{};
    std::vector<std::string> pendingEvents_;
    mutable std::vector<int> warned_;
};

}  // namespace rp
