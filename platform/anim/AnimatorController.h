#pragma once

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/HumanoidRig.h"

namespace rp {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  ///< a float, an int, or 0 / 1 for bools and triggers
};

/// How a condition tests its parameter. Float and int parameters compare against the threshold;
/// bools are tested with If / IfNot; a trigger is tested with Trigger (or If) and is consumed
/// when the transition that tested it fires.
enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot, Trigger };

/// A condition as a graph is written: by parameter name.
struct ConditionDesc {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

/// A transition as a graph is written. All conditions must hold; with an exit time the source
/// state must also have reached that normalized time (each loop, for a looping state).
struct TransitionDesc {
    std::vector<ConditionDesc> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             ///< normalized time of the source state
    float duration = 0.1f;             ///< seconds of cross-fade
    bool canTransitionToSelf = false;  ///< any-state transitions only
};

/// A condition resolved against the controller's parameter list.
struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    int parameter = -1;  ///< index into parameters(); -1 never holds
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destination = -1;  ///< state index in the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.1f;  ///< seconds
    bool canTransitionToSelf = false;
};

/// One entry of a one-dimensional blend: the clip that plays at `threshold` of the parameter.
struct BlendChild {
    float threshold = 0.0f;
    std::shared_ptr<const AnimationClip> clip;
};

/// A state plays one clip, a blend of clips along a float parameter, or nothing (an upper-body
/// layer's empty state lets the layers below show through).
struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::shared_ptr<const AnimationClip> clip;
    std::vector<BlendChild> blend;  ///< sorted by threshold; used when not empty
    int blendParameter = -1;        ///< index into parameters()
    float speed = 1.0f;
    /// A base-layer state that poses the whole body (a death, a punch): override layers fade out
    /// while it plays, so a gun stance never sticks to a body lying on the ground.
    bool ownsWholeBody = false;
    std::vector<AnimatorTransition> transitions;

    bool hasMotion() const { return clip || !blend.empty(); }
};

using BoneMask = std::bitset<kHumanBoneCount>;

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    BoneMask mask;  ///< bones this layer overrides
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int defaultState = 0;
};

/// A state graph with its parameters, written once per kind of character and shared by all of
/// their animators. Layer 0 is the base layer over the whole body. Mistakes in a graph (a state
/// or parameter that does not exist) are logged with the graph's name and leave the piece out.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Animator Controller");

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }

    /// Index of the parameter with this hash, or -1.
    int FindParameter(int hash) const;
    /// Index of the state in `layer` whose name has this hash, or -1.
    int FindState(int layer, int nameHash) const;

    /// Declares a parameter; returns its index, or -1 when its name is taken.
    int AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue = 0.0f);
    /// Adds an override layer over `mask`; returns its index.
    int AddLayer(std::string_view name, float defaultWeight, BoneMask mask);
    /// Adds a state playing `clip` (none for an empty state); the first state of a layer is its default.
    int AddState(int layer, std::string_view name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    /// Adds a state that blends `children` along the float `parameter`.
    int AddBlendState(int layer, std::string_view name, std::string_view parameter, std::vector<BlendChild> children);
    void SetDefaultState(int layer, std::string_view state);
    /// Marks a base-layer state as posing the whole body (see AnimatorState::ownsWholeBody).
    void SetOwnsWholeBody(std::string_view state);
    bool AddTransition(int layer, std::string_view from, std::string_view to, const TransitionDesc& desc);
    bool AddAnyStateTransition(int layer, std::string_view to, const TransitionDesc& desc);

private:
    int StateIndex(int layer, std::string_view name) const;
    bool ValidLayer(int layer) const;
    bool Resolve(int layer, std::string_view to, const TransitionDesc& desc, AnimatorTransition& out) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

}  // namespace rp
