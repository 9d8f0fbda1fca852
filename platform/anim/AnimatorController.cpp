/*
 * Builds a state graph from names and stores it as indices: a state or parameter is looked up by
 * the hash of its name while the graph is written, and transitions then hold plain positions.
 * Entries are only appended, so such an index stays valid as the graph grows. Lookups happen at
 * once, so parameters and states must be added before the transitions and blend states that name
 * them. A call that fails logs an error and leaves the graph as it was.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <utility>

#include "platform/anim/AnimatorHash.h"
#include "platform/app/Debug.h"

namespace rp {

// The base layer exists from the start, with its whole mask set and weight 1, so index 0 can be
// used without a range check, as SetOwnsWholeBody does.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
    AnimatorLayer base;
    base.name = "Base Layer";
    base.mask.set();
    layers_.push_back(std::move(base));
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindState(int layer, int nameHash) const {
    // ValidLayer logs a bad index, so asking about a layer that does not exist also writes an
    // error, while an unknown state just gives -1.
    if (!ValidLayer(layer)) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::AddParameter(std::string_view name, AnimatorParameterType type, float defaultValue) {
    int hash = AnimatorHash(name);
    // Lookups compare hashes and not names, so two different names with one hash could not be told
    // apart; the second is refused just like a repeated name.
    if (FindParameter(hash) >= 0) {
        Debug::LogError("Animator controller '{}': parameter '{}' is declared twice (or its hash collides)", name_,
                        name);
        return -1;
    }
    parameters_.push_back({std::string(name), hash, type, defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddLayer(std::string_view name, float defaultWeight, BoneMask mask) {
    AnimatorLayer layer;
    layer.name = name;
    layer.defaultWeight = std::clamp(defaultWeight, 0.0f, 1.0f);
    layer.mask = mask;
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(int layer, std::string_view name, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    if (!ValidLayer(layer)) return -1;
    // State names need to be unique only within their layer; another layer may reuse the name.
    if (StateIndex(layer, name) >= 0) {
        Debug::LogError("Animator controller '{}': state '{}' already exists in layer {}", name_, name, layer);
        return -1;
    }
    AnimatorState state;
    state.name = name;
    state.nameHash = AnimatorHash(name);
    state.clip = std::move(clip);
    state.speed = speed;
    auto& states = layers_[static_cast<std::size_t>(layer)].states;
    states.push_back(std::move(state));
    return static_cast<int>(states.size()) - 1;
}

int AnimatorController::AddBlendState(int layer, std::string_view name, std::string_view parameter,
                                      std::vector<BlendChild> children) {
    int param = FindParameter(AnimatorHash(parameter));
    if (param < 0 || parameters_[static_cast<std::size_t>(param)].type != AnimatorParameterType::Float) {
        Debug::LogError("Animator controller '{}': blend state '{}' needs a float parameter '{}'", name_, name,
                        parameter);
        return -1;
    }
    // Entries without a clip are dropped first, so a list holding nothing else counts as empty.
    // This comes before AddState because a state, once added, is not taken out again.
    std::erase_if(children, [](const BlendChild& c) { return !c.clip; });
    if (children.empty()) {
        Debug::LogError("Animator controller '{}': blend state '{}' has no clips", name_, name);
        return -1;
    }
    int index = AddState(layer, name, nullptr);
    if (index < 0) return -1;
    std::sort(children.begin(), children.end(),
              [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    // Taken only after AddState, whose push_back can move the states and would leave an earlier
    // reference dangling.
    AnimatorState& state = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)];
    state.blend = std::move(children);
    state.blendParameter = param;
    return index;
}

void AnimatorController::SetDefaultState(int layer, std::string_view state) {
    int index = StateIndex(layer, state);
    if (index < 0) {
        Debug::LogError("Animator controller '{}': no state '{}' to be the default of layer {}", name_, state, layer);
        return;
    }
    layers_[static_cast<std::size_t>(layer)].defaultState = index;
}

void AnimatorController::SetOwnsWholeBody(std::string_view state) {
    int index = StateIndex(0, state);
    if (index < 0) {
        Debug::LogError("Animator controller '{}': no base-layer state '{}' to own the whole body", name_, state);
        return;
    }
    layers_[0].states[static_cast<std::size_t>(index)].ownsWholeBody = true;
}

bool AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       const TransitionDesc& desc) {
    int source = StateIndex(layer, from);
    AnimatorTransition t;
    if (source < 0) {
        Debug::LogError("Animator controller '{}': transition from unknown state '{}'", name_, from);
        return false;
    }
    // Resolve fills the local t, so a failure halfway drops the partial transition. A source of 0
    // or more has already proved the layer index valid for the access below.
    if (!Resolve(layer, to, desc, t)) return false;
    layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(source)].transitions.push_back(
        std::move(t));
    return true;
}

bool AnimatorController::AddAnyStateTransition(int layer, std::string_view to, const TransitionDesc& desc) {
    AnimatorTransition t;
    // An exit time is measured on the source state, and an any-state transition has no single
    // source to measure.
    if (desc.hasExitTime) {
        Debug::LogError("Animator controller '{}': an any-state transition to '{}' cannot wait for an exit time", name_,
                        to);
        return false;
    }
    // ValidLayer is asked first so that a bad layer stops here, before Resolve would log it again.
    if (!ValidLayer(layer) || !Resolve(layer, to, desc, t)) return false;
    layers_[static_cast<std::size_t>(layer)].anyStateTransitions.push_back(std::move(t));
    return true;
}

bool AnimatorController::Resolve(int layer, std::string_view to, const TransitionDesc& desc,
                                 AnimatorTransition& out) const {
    // On false, out may already hold the destination and some conditions, so callers must discard
    // it.
    out.destination = StateIndex(layer, to);
    if (out.destination < 0) {
        Debug::LogError("Animator controller '{}': transition to unknown state '{}'", name_, to);
        return false;
    }
    for (const ConditionDesc& c : desc.conditions) {
        int param = FindParameter(AnimatorHash(c.parameter));
        if (param < 0) {
            Debug::LogError("Animator controller '{}': transition to '{}' tests unknown parameter '{}'", name_, to,
                            c.parameter);
            return false;
        }
        out.conditions.push_back({c.mode, param, c.threshold});
    }
    out.hasExitTime = desc.hasExitTime;
    // Negative times become 0, so an exit time of -0.5 is stored as 0; there is no upper limit,
    // and 2.5 stays 2.5.
    out.exitTime = std::max(desc.exitTime, 0.0f);
    out.duration = std::max(desc.duration, 0.0f);
    out.canTransitionToSelf = desc.canTransitionToSelf;
    return true;
}

int AnimatorController::StateIndex(int layer, std::string_view name) const {
    return FindState(layer, AnimatorHash(name));
}

bool AnimatorController::ValidLayer(int layer) const {
    if (layer >= 0 && static_cast<std::size_t>(layer) < layers_.size()) return true;
    Debug::LogError("Animator controller '{}': there is no layer {}", name_, layer);
    return false;
}

}  // namespace rp
