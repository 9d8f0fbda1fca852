/*
 * Runs the signals of one junction and picks the way out for arriving cars. Start makes the nodes
 * near the centre link themselves here, and AddEnd gathers them in ends_. Update then works out
 * each end's phase and writes its signal into the node, all from one clock time, so the two
 * directions cannot drift apart.
 */
#include "packages/vehicles/WaysControl.h"

#include <cmath>

#include "ai/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

namespace rp {

void WaysControl::AddEnd(Node& end) {
    for (const auto& e : ends_) {
        if (e.get() == &end) return;
    }
    ends_.emplace_back(&end);
}

void WaysControl::Start() {
    for (Collider* c :
         Physics::OverlapSphere(transform().position(), reach, nodeMask, QueryTriggerInteraction::Collide)) {
        Node* n = c ? c->gameObject().GetComponent<Node>() : nullptr;
        if (n && !n->junction()) n->LinkTo(*this);
    }
}

TrafficMode WaysControl::SignalAt(int phase, float time) const {
    const float length = CycleLength();
    if (length <= 0.0f) return TrafficMode::Go;
    float t = std::fmod(time + cycleOffset, length);
    // fmod keeps the sign of its input, so a negative offset is lifted back into the cycle.
    if (t < 0.0f) t += length;
    const float half = length * 0.5f;
    // Phase 1 runs the same pattern half a cycle later.
    if (phase != 0) t = std::fmod(t + half, length);
    // With the default times the cycle is 28 s: phase 0 goes until 10, waits until 13 and stops
    // until 28, while phase 1 turns green at 14.
    if (t < greenTime) return TrafficMode::Go;
    if (t < greenTime + amberTime) return TrafficMode::Wait;
    return TrafficMode::Stop;
}

int WaysControl::PhaseOf(const Node& end) const {
    const Vector3 d = end.transform().position() - transform().position();
    return std::fabs(d.x) >= std::fabs(d.z) ? 0 : 1;
}

Node* WaysControl::PickExit(const Node& arriving) const {
    std::vector<Node*> exits;
    for (const auto& e : ends_) {
        // Leaving out the arriving end rules out a U-turn.
        if (Node* n = e.get(); n && n != &arriving && n->gameObject().activeInHierarchy()) exits.push_back(n);
    }
    if (exits.empty()) return nullptr;
    return exits[static_cast<std::size_t>(Random::Range(0, static_cast<int>(exits.size())))];
}

void WaysControl::Update() {
    const float now = Time::time();
    for (const auto& e : ends_) {
        if (Node* n = e.get()) n->trafficMode = SignalAt(PhaseOf(*n), now);
    }
}

}  // namespace rp
