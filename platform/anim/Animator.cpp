/*
 * Plays an AnimatorController on a humanoid rig. Game code sets parameters in values_ or forces a
 * state with Play and CrossFade. Evaluate then advances the states of each layer, collecting
 * events and root movement, and checks for transitions; after that it mixes the layers into pose_,
 * writes the bones and delivers the events. A layer plays its current state and, during a fade, a
 * next one beside it. values_ and layers_ are indexed like the controller's own lists, so a new
 * controller rebuilds both.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// A state just entered counts as having been a hair before its start time, so events placed at
// the very start fire on the first frame.
constexpr float kEntryLead = 1e-4f;

// Two neighbouring blend children and the share of hi in the mix; lo equal to hi means one child
// plays alone.
struct BlendPick {
    std::size_t lo = 0;
    std::size_t hi = 0;
    float t = 0.0f;
};

// Expects at least one child and thresholds in rising order. Values outside the range take the end
// child. With thresholds 0, 2 and 6, a value of 3 picks the second and third child with t = (3 -
// 2) / (6 - 2) = 0.25.
BlendPick PickBlend(const std::vector<BlendChild>& children, float value) {
    BlendPick p;
    if (value <= children.front().threshold) return p;
    if (value >= children.back().threshold) {
        p.lo = p.hi = children.size() - 1;
        return p;
    }
    for (std::size_t i = 0; i + 1 < children.size(); ++i) {
        if (value <= children[i + 1].threshold) {
            p.lo = i;
            p.hi = i + 1;
            float span = children[i + 1].threshold - children[i].threshold;
            p.t = span > 0.0f ? (value - children[i].threshold) / span : 1.0f;
            return p;
        }
    }
    // A NaN value fails the comparisons above and ends here with the first child.
    return p;
}
}  // namespace

// AnimationSystem drives this component through Evaluate, once the frame's game code has run.
Animator::Animator() { receivesFrameCalls_ = false; }

// Drops the old parameter values and layer states and starts from the new controller's defaults. A
// null controller leaves both lists empty, and Evaluate then does nothing.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        // The default is stored in all three forms, so the slot fits whichever type the parameter
        // has; 0 reads as false.
        ParameterValue v;
        v.f = p.defaultValue;
        v.i = static_cast<int>(p.defaultValue);
        v.b = p.defaultValue != 0.0f;
        values_.push_back(v);
    }
    for (const AnimatorLayer& l : controller_->layers()) {
        Layer layer;
        layer.weight = l.defaultWeight;
        if (!l.states.empty()) layer.current = {l.defaultState, 0.0f, -kEntryLead};
        layers_.push_back(layer);
    }
    // The base layer has full weight whatever its data says, and SetLayerWeight refuses to change
    // it.
    if (!layers_.empty()) layers_[0].weight = 1.0f;
}

// Warns once per hash, whichever call failed first, so a bad name used every frame does not flood
// the log.
void Animator::WarnOnce(int hash, const char* message) const {
    if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return;
    warned_.push_back(hash);
    Debug::LogWarning("Animator on '{}': {}", gameObject().name(), message);
}

// Finds the slot that a parameter has in both the controller's list and values_. An unknown hash
// or a wrong type gives -1, on which the setters do nothing and the getters return zero or false.
int Animator::ParameterIndex(int hash, AnimatorParameterType type, const char* operation) const {
    int index = controller_ ? controller_->FindParameter(hash) : -1;
    if (index < 0) {
        WarnOnce(hash, fmt::format("{}: the controller has no such parameter (hash {})", operation, hash).c_str());
        return -1;
    }
    const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(index)];
    if (p.type != type) {
        WarnOnce(hash, fmt::format("{}: parameter '{}' is of another kind", operation, p.name).c_str());
        return -1;
    }
    return index;
}

void Animator::SetFloat(int hash, float value) {
    int i = ParameterIndex(hash, AnimatorParameterType::Float, "SetFloat");
    if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(int hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
    int i = ParameterIndex(hash, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(int hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(int hash, bool value) {
    int i = ParameterIndex(hash, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(int hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
// A trigger is a flag that stays set, over many frames if need be, until a transition that names
// it is taken or ResetTrigger clears it.
void Animator::SetTrigger(int hash) {
    int i = ParameterIndex(hash, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(int hash) {
    int i = ParameterIndex(hash, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}
bool Animator::GetTrigger(int hash) const {
    int i = ParameterIndex(hash, AnimatorParameterType::Trigger, "GetTrigger");
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

// A negative layer means any: the lowest layer that has the state wins. A layer given outright is
// not swapped for another when it lacks the state.
int Animator::ResolveLayer(int stateHash, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0) return controller_->FindState(layer, stateHash) >= 0 ? layer : -1;
    for (int l = 0; l < layerCount(); ++l) {
        if (controller_->FindState(l, stateHash) >= 0) return l;
    }
    return -1;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) {
        WarnOnce(stateHash, fmt::format("Play: no state with hash {}", stateHash).c_str());
        return;
    }
    // A duration of zero makes StartTransition switch at once, dropping any fade the layer was in.
    StartTransition(l, controller_->FindState(l, stateHash), 0.0f, normalizedTime);
}

// The fade runs on the animator's own clock, so at speed 2 a fade of 1 s is over in half a second
// of game time.
void Animator::CrossFade(int stateHash, float seconds, int layer, float normalizedTime) {
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) {
        WarnOnce(stateHash, fmt::format("CrossFade: no state with hash {}", stateHash).c_str());
        return;
    }
    StartTransition(l, controller_->FindState(l, stateHash), seconds, normalizedTime);
}

// Checks no bounds: callers first make sure that the layer exists and that the state is not
// negative.
const AnimatorState& Animator::StateOf(int layer, int state) const {
    return controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

// Seconds that one pass of the state takes at speed 1. A blend mixes its children's lengths by the
// same share as their poses: 1.0 s and 0.6 s at t = 0.5 give 0.8 s. A state without motion counts
// as 1 s long, so its normalized time is in seconds. The result is above zero because
// AnimationClip accepts no other length, and Advance divides by it.
float Animator::StateLength(const AnimatorState& state) const {
    if (state.clip) return state.clip->length();
    if (state.blend.empty()) return 1.0f;
    BlendPick p = PickBlend(state.blend, values_[static_cast<std::size_t>(state.blendParameter)].f);
    return Mathf::LerpUnclamped(state.blend[p.lo].clip->length(), state.blend[p.hi].clip->length(), p.t);
}

// The first child speaks for the whole blend. A state without motion counts as looping, which
// matters to ExitTimeReached.
bool Animator::StateLoops(const AnimatorState& state) const {
    if (state.clip) return state.clip->isLooping();
    if (!state.blend.empty()) return state.blend.front().clip->isLooping();
    return true;
}

// During a fade this is still the state being left; GetNextStateInfo gives the one being entered.
// A bad index or a layer that plays nothing gives default info.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount() || layers_[static_cast<std::size_t>(layer)].current.state < 0) return {};
    const Playing& p = layers_[static_cast<std::size_t>(layer)].current;
    const AnimatorState& s = StateOf(layer, p.state);
    return {s.nameHash, p.time, StateLength(s), s.speed, StateLoops(s)};
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Playing& p = layers_[static_cast<std::size_t>(layer)].next;
    const AnimatorState& s = StateOf(layer, p.state);
    return {s.nameHash, p.time, StateLength(s), s.speed, StateLoops(s)};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next.state >= 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    const auto& layers = controller_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount()) return;
    layers_[static_cast<std::size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// Has the next Evaluate look for the rig again, for use after the bones' object was replaced.
void Animator::Rebind() { rigFound_ = false; }

// The flag is set even when no rig turns up, so the search is not repeated at each evaluation;
// Rebind or enabling the animator again allows another try.
void Animator::FindRig() {
    // Looked up at the first evaluation rather than when enabled: a prefab may add its animator
    // before it builds the rig the animator is meant to pose.
    rigFound_ = true;
    rig_ = GetComponent<HumanoidRig>();
    if (!rig_) rig_ = GetComponentInChildren<HumanoidRig>(true);
}

void Animator::OnEnable() {
    rigFound_ = false;
    // Without an engine or an animation system the animator stays unregistered, and nothing here
    // calls Evaluate.
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* system = e->GetService<AnimationSystem>()) system->Register(*this);
    }
}

void Animator::OnDisable() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* system = e->GetService<AnimationSystem>()) system->Unregister(*this);
    }
}

// deltaTime may cover several frames that were skipped. Without pose the bones stay as they are,
// while time, events, transitions and root movement still go on, so a character coming back into
// view is in step.
void Animator::Evaluate(float deltaTime, bool pose) {
    if (!controller_) return;
    if (!rigFound_) FindRig();
    float dt = std::max(deltaTime, 0.0f) * speed;
    rootDelta_ = {};
    for (int l = 0; l < layerCount(); ++l) {
        Layer& layer = layers_[static_cast<std::size_t>(l)];
        if (layer.current.state < 0) continue;
        bool fading = layer.next.state >= 0;
        float fade =
            fading && layer.fadeDuration > 0.0f ? Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration) : 0.0f;
        // Root movement comes from the base layer alone, shared out by the fade: a quarter of the
        // way in, the state being left moves the body by 0.75 of its velocity and the entered one
        // by 0.25 of its own.
        Advance(l, layer.current, dt, l == 0 ? 1.0f - fade : 0.0f);
        if (fading) {
            Advance(l, layer.next, dt, l == 0 ? fade : 0.0f);
            layer.fadeElapsed += dt;
            // The entered state takes over with its clock running on. This comes before
            // CheckTransitions so that the state's own transitions are open in this same step.
            if (layer.fadeElapsed >= layer.fadeDuration) {
                layer.current = layer.next;
                layer.next = {};
                layer.fromFrozen = false;
            }
        }
        // Needs the times before and after this step, so it follows Advance.
        CheckTransitions(l);
    }
    // Clip velocities are along the character's axes; the rotation turns their sum into world
    // axes. The result is stored even when it is not applied.
    deltaPosition_ = transform().rotation() * rootDelta_;
    if (applyRootMotion && deltaPosition_.sqrMagnitude() > 0.0f) transform().Translate(deltaPosition_);
    if (pose) {
        BuildPose();
        WriteRig();
    }
    // Comes last, so a handler finds the bones written and may start another state without
    // upsetting the layer loop.
    Deliver();
}

// Moves one state's clock on. Time is normalized and never wrapped, so its whole part counts the
// loops, which the event and exit tests rely on: 0.1 s of a 2 s clip adds 0.05.
void Animator::Advance(int layer, Playing& p, float deltaTime, float rootShare) {
    const AnimatorState& s = StateOf(layer, p.state);
    float stateDt = deltaTime * s.speed;
    p.previous = p.time;
    p.time += stateDt / StateLength(s);
    // Comes before the returns below, so events are gathered on all layers and from both sides of
    // a fade, whatever share the root movement has.
    CollectEvents(s, p);
    if (rootShare <= 0.0f || !s.hasMotion()) return;
    if (!StateLoops(s) && p.previous >= 1.0f) return;  // a finished one-shot no longer moves the body
    Vector3 velocity;
    if (s.clip) {
        velocity = s.clip->rootVelocity();
    } else {
        BlendPick b = PickBlend(s.blend, values_[static_cast<std::size_t>(s.blendParameter)].f);
        velocity = Vector3::LerpUnclamped(s.blend[b.lo].clip->rootVelocity(), s.blend[b.hi].clip->rootVelocity(), b.t);
    }
    // Velocity is per second, so this takes the state's seconds and not its normalized step.
    rootDelta_ += velocity * (stateDt * rootShare);
}

// Queues the events passed between p.previous and p.time, as often as they were passed; Deliver
// hands them out later.
void Animator::CollectEvents(const AnimatorState& state, const Playing& p) {
    const AnimationClip* clip = state.clip.get();
    if (!clip && !state.blend.empty()) {
        BlendPick b = PickBlend(state.blend, values_[static_cast<std::size_t>(state.blendParameter)].f);
        // Only the child with the larger share is heard, so blending a walk with a run does not
        // double the footsteps.
        clip = (b.t < 0.5f ? state.blend[b.lo] : state.blend[b.hi]).clip.get();
    }
    // A clock that stands still or runs backwards fires nothing.
    if (!clip || clip->events().empty() || p.time <= p.previous) return;
    for (const AnimationEvent& e : clip->events()) {
        int times = 0;
        if (clip->isLooping()) {
            // Counts the whole loops between the two times, measured from the event. For an event
            // at 0.5, going from 0.4 to 2.6 gives floor(2.1) - floor(-0.1) = 2 + 1 = 3, for the
            // passes at 0.5, 1.5 and 2.5.
            times = static_cast<int>(std::floor(p.time - e.normalizedTime) - std::floor(p.previous - e.normalizedTime));
        } else {
            // Open at the old time and closed at the new one, so an event that falls exactly on a
            // step's end is not fired again by the next step.
            times = p.previous < e.normalizedTime && p.time >= e.normalizedTime ? 1 : 0;
        }
        for (int i = 0; i < times; ++i) pendingEvents_.push_back(e.name);
    }
}

// All conditions must hold, so an empty list is true. A mode that does not suit the parameter's
// type counts as not met.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        // A condition without a parameter blocks its transition for good.
        if (c.parameter < 0) return false;
        const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(c.parameter)];
        const ParameterValue& v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (p.type) {
            case AnimatorParameterType::Float:
                switch (c.mode) {
                    case ConditionMode::Greater:
                        holds = v.f > c.threshold;
                        break;
                    case ConditionMode::Less:
                        holds = v.f < c.threshold;
                        break;
                    case ConditionMode::Equals:
                        // Floats count as equal within 0.0001, so a value that carries rounding
                        // error still matches.
                        holds = std::fabs(v.f - c.threshold) < 1e-4f;
                        break;
                    case ConditionMode::NotEqual:
                        holds = std::fabs(v.f - c.threshold) >= 1e-4f;
                        break;
                    default:
                        holds = false;
                }
                break;
            case AnimatorParameterType::Int: {
                // Thresholds are stored as floats; rounding rather than cutting off keeps 2.9999
                // at 3.
                int threshold = static_cast<int>(std::lround(c.threshold));
                switch (c.mode) {
                    case ConditionMode::Greater:
                        holds = v.i > threshold;
                        break;
                    case ConditionMode::Less:
                        holds = v.i < threshold;
                        break;
                    case ConditionMode::Equals:
                        holds = v.i == threshold;
                        break;
                    case ConditionMode::NotEqual:
                        holds = v.i != threshold;
                        break;
                    default:
                        holds = false;
                }
                break;
            }
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                switch (c.mode) {
                    case ConditionMode::If:
                    case ConditionMode::Trigger:
                        holds = v.b;
                        break;
                    case ConditionMode::IfNot:
                        holds = !v.b;
                        break;
                    default:
                        holds = false;
                }
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// A one-shot stays ready from the exit time on, so its conditions may come true later.
bool Animator::ExitTimeReached(const AnimatorTransition& t, const AnimatorState& from, const Playing& p) const {
    if (!t.hasExitTime) return true;
    if (p.time < t.exitTime) return false;
    if (!StateLoops(from)) return true;
    // A looping state leaves only as it passes the exit time, once per loop, never part-way on.
    return std::floor(p.time - t.exitTime) > std::floor(p.previous - t.exitTime);
}

// Clears just the triggers that the taken transition names. Layers share the parameters and are
// checked from 0 up, so a trigger spent by a lower layer is already false for those above.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameter < 0) continue;
        if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
            values_[static_cast<std::size_t>(c.parameter)].b = false;
        }
    }
}

// Takes at most one transition per call, the first in list order that is open, with the any-state
// list ahead of the state's own.
void Animator::CheckTransitions(int l) {
    Layer& layer = layers_[static_cast<std::size_t>(l)];
    const AnimatorLayer& data = controller_->layers()[static_cast<std::size_t>(l)];
    // Any-state transitions may cut into a running fade (a death must not wait for a punch to
    // blend out); a state's own transitions wait until the fade into it is done.
    int playing = layer.next.state >= 0 ? layer.next.state : layer.current.state;
    for (const AnimatorTransition& t : data.anyStateTransitions) {
        // Without this, a condition that stays true would start the same state anew at each
        // evaluation. During a fade, the state being entered counts as the one playing.
        if (!t.canTransitionToSelf && t.destination == playing) continue;
        // Exit times are not looked at here; any-state transitions go by their conditions alone.
        if (!ConditionsHold(t)) continue;
        // Triggers are spent before the new state starts, so they cannot fire a second transition
        // from it.
        ConsumeTriggers(t);
        StartTransition(l, t.destination, t.duration, 0.0f);
        return;
    }
    if (layer.next.state >= 0) return;
    const AnimatorState& from = StateOf(l, layer.current.state);
    for (const AnimatorTransition& t : from.transitions) {
        if (!ExitTimeReached(t, from, layer.current) || !ConditionsHold(t)) continue;
        ConsumeTriggers(t);
        StartTransition(l, t.destination, t.duration, 0.0f);
        return;
    }
}

// The single way into a state, for Play, CrossFade and the controller's transitions.
void Animator::StartTransition(int l, int destination, float duration, float normalizedTime) {
    Layer& layer = layers_[static_cast<std::size_t>(l)];
    Playing entered{destination, normalizedTime, normalizedTime - kEntryLead};
    // With no fade time, or nothing to fade from, the state takes over at once and any running
    // fade is dropped.
    if (duration <= 0.0f || layer.current.state < 0) {
        layer.current = entered;
        layer.next = {};
        layer.fromFrozen = false;
        return;
    }
    if (layer.next.state >= 0) {
        // Cutting into a fade: hold the blend as it stands and fade out of that, so the body
        // does not jump to either end of the fade it was in. The state it was entering counts
        // as the one being left.
        HumanPose onScreen;
        // Must be sampled before current is overwritten. If a fade from A to B stands at 0.4 when
        // C cuts in, this holds 0.6 of A and 0.4 of B; B becomes current and C next. B's clock
        // still runs and gives events, though the frozen pose is what shows.
        bool posed = SampleLayer(l, onScreen);
        layer.current = layer.next;
        // BuildPose judges whether a side is empty by the current state's hasMotion, so a frozen
        // pose is kept only where that test agrees.
        layer.fromFrozen = posed && StateOf(l, layer.current.state).hasMotion();
        if (layer.fromFrozen) layer.frozen = onScreen;
    }
    layer.next = entered;
    layer.fadeElapsed = 0.0f;
    layer.fadeDuration = duration;
}

// Returns false and leaves out untouched when the state has no motion. Blend children are sampled
// at the same normalized time, so the strides of a walk and a run stay in phase although their
// lengths differ.
bool Animator::SampleState(const AnimatorState& state, float normalizedTime, HumanPose& out) const {
    if (state.clip) {
        state.clip->Sample(normalizedTime, out);
        return true;
    }
    if (state.blend.empty()) return false;
    BlendPick b = PickBlend(state.blend, values_[static_cast<std::size_t>(state.blendParameter)].f);
    state.blend[b.lo].clip->Sample(normalizedTime, out);
    // At either end of the blend one child is enough, which saves the second sample.
    if (b.hi != b.lo && b.t > 0.0f) {
        HumanPose other;
        state.blend[b.hi].clip->Sample(normalizedTime, other);
        out.BlendToward(other, b.t);
    }
    return true;
}

// The layer's own pose before its weight and mask, or false when there is nothing to show. It also
// serves StartTransition, which freezes its result.
bool Animator::SampleLayer(int l, HumanPose& out) const {
    const Layer& layer = layers_[static_cast<std::size_t>(l)];
    if (layer.current.state < 0) return false;
    bool has = true;
    // After a cut the held pose stands in for the current state until the fade ends.
    if (layer.fromFrozen && layer.next.state >= 0) {
        out = layer.frozen;
    } else {
        has = SampleState(StateOf(l, layer.current.state), layer.current.time, out);
    }
    if (layer.next.state < 0) return has;
    float fade = layer.fadeDuration > 0.0f ? Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration) : 1.0f;
    HumanPose target;
    bool hasNext = SampleState(StateOf(l, layer.next.state), layer.next.time, target);
    // An empty side of a fade stands for the pose underneath; callers then see the other side
    // with a share of the fade, which BuildPose applies through the layer weight.
    if (!has && !hasNext) return false;
    // The pose comes back whole, without the fade; BuildPose lowers the layer's share instead, so
    // the layers below show through.
    if (!hasNext) return has;
    if (!has) {
        out = target;
        return true;
    }
    out.BlendToward(target, fade);
    return true;
}

// How much the base layer lets the layers above show: 0 under a state that owns the whole body,
// else 1, sliding between the two during a fade. Going from an ordinary state to an owning one, a
// fade at 0.3 gives 0.7.
float Animator::OverrideShare() const {
    const Layer& base = layers_[0];
    if (base.current.state < 0) return 1.0f;
    float open = StateOf(0, base.current.state).ownsWholeBody ? 0.0f : 1.0f;
    if (base.next.state < 0) return open;
    float fade = base.fadeDuration > 0.0f ? Mathf::Clamp01(base.fadeElapsed / base.fadeDuration) : 1.0f;
    float nextOpen = StateOf(0, base.next.state).ownsWholeBody ? 0.0f : 1.0f;
    return Mathf::LerpUnclamped(open, nextOpen, fade);
}

// Lays the layers over the base in order, each mixed into the result so far, so at full weight a
// later layer hides an earlier one on the bones they share.
void Animator::BuildPose() {
    HumanPose layerPose;
    pose_ = HumanPose{};
    // The result can be ignored: a base state without motion leaves the default pose set above.
    SampleLayer(0, pose_);
    float overrides = layerCount() > 1 ? OverrideShare() : 0.0f;
    for (int l = 1; l < layerCount(); ++l) {
        const Layer& layer = layers_[static_cast<std::size_t>(l)];
        float share = layer.weight * overrides;
        if (share <= 0.0f || !SampleLayer(l, layerPose)) continue;
        if (layer.next.state >= 0) {
            float fade = layer.fadeDuration > 0.0f ? Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration) : 1.0f;
            bool fromEmpty = !StateOf(l, layer.current.state).hasMotion();
            bool toEmpty = !StateOf(l, layer.next.state).hasMotion();
            // Fading from an empty state brings the layer in, and fading to one takes it out. At
            // weight 0.8 and a quarter of the way out, the share is 0.8 * 0.75 = 0.6.
            if (fromEmpty && !toEmpty) share *= fade;
            if (toEmpty && !fromEmpty) share *= 1.0f - fade;
        }
        const BoneMask& mask = controller_->layers()[static_cast<std::size_t>(l)].mask;
        for (std::size_t b = 0; b < kHumanBoneCount; ++b) {
            // Bones outside the mask keep what the layers below gave them.
            if (mask.test(b)) pose_.rotations[b] = Quaternion::Lerp(pose_.rotations[b], layerPose.rotations[b], share);
        }
        // The hips carry the pose's one offset, so it follows the mask bit of the hips.
        if (mask.test(static_cast<std::size_t>(HumanBone::Hips))) {
            pose_.hipsOffset = Vector3::LerpUnclamped(pose_.hipsOffset, layerPose.hipsOffset, share);
        }
    }
}

// Writes only what changed, so a character that stands still costs comparisons and no transform
// updates. Without a rig the pose is computed but goes nowhere.
void Animator::WriteRig() {
    HumanoidRig* rig = rig_.get();
    if (!rig) return;
    // Bones come parents first. A bone moved under a moved parent is told by its parent's
    // announcement, so a walking body walks its bones' subtrees once rather than once a bone.
    std::array<Transform*, kHumanBoneCount> bones{};
    std::array<bool, kHumanBoneCount> told{};
    for (std::size_t b = 0; b < kHumanBoneCount; ++b) {
        const HumanBone bone = static_cast<HumanBone>(b);
        Transform* t = bones[b] = rig->bone(bone);
        if (!t) continue;
        bool moved = !(t->localRotation() == pose_.rotations[b]);
        if (moved) t->WriteLocalRotation(pose_.rotations[b]);
        if (bone == HumanBone::Hips) {
            // The pose holds an offset from the rest position, so it is added afresh each time and
            // does not build up.
            const Vector3 p = BoneInfo(HumanBone::Hips).restLocalPosition + pose_.hipsOffset;
            if (!(t->localPosition() == p)) {
                t->WriteLocalPosition(p);
                moved = true;
            }
        }
        const HumanBone parent = BoneInfo(bone).parent;
        const std::size_t up = static_cast<std::size_t>(parent);
        // Trusts the parent's announcement only if this bone hangs directly under it. With the
        // parent bone missing, or another transform in between, the bone announces itself.
        const bool underTold = parent != HumanBone::Count && told[up] && t->parent() == bones[up];
        if (moved && !underTold) t->EndLocalWrite();
        // Passed down even when this bone did not move, since the announcement from above covers
        // the bones under it too.
        told[b] = moved || underTold;
    }
}

void Animator::Deliver() {
    if (pendingEvents_.empty()) return;
    std::vector<std::string> events;
    // Takes the queue away first, so events queued by a handler wait for the next delivery and do
    // not alter the list being walked.
    events.swap(pendingEvents_);
    // Receivers are looked up per delivery: a handler may add or remove components.
    for (const std::string& name : events) {
        for (Component* c : gameObject().GetComponents<Component>()) {
            // Tested right before each call, because an earlier handler may have disabled this
            // component.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) receiver->OnAnimationEvent(name);
        }
    }
}

}  // namespace rp
