#include "ai/Node.h"

#include "packages/vehicles/WaysControl.h"
#include "platform/app/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

WaysControl* WaysOf(const Ref<SceneObject>& o) { return o ? o->GetComponent<WaysControl>() : nullptr; }
Node* NodeOf(const Ref<SceneObject>& o) { return o ? o->GetComponent<Node>() : nullptr; }

}  // namespace

void Node::Start() {
    Transform* up = transform().parent();
    const std::string& name = gameObject().name();
    // A street of two nodes is linked by their names alone. On a longer street "2"'s first
    // sibling is the far end, not a neighbour, so there the neighbours set with the street stand.
    if (up && up->children().size() == 2) {
        const auto& siblings = up->children();
        if (name == "1") nextNode = &siblings[1]->gameObject();
        if (name == "2") nextNode = &siblings[0]->gameObject();
    }
    LinkJunction();
    if (!previousNode) Debug::LogError("previousNode is missing on : {} Node {}", parentPath, name);
    if (!nextNode) Debug::LogError("NextNode is missing on : {} Node {}", parentPath, name);
}

void Node::LinkJunction() {
    const std::string& name = gameObject().name();
    // Only the street ends look: a node in mid-street never meets a junction.
    if (name != "1" && name != "2") return;
    const auto found = Physics::OverlapSphere(transform().position(), kJunctionSearchRadius, PathDetectorMask,
                                              QueryTriggerInteraction::Collide);
    if (found.empty()) {
        Debug::Log("No Collilder detected");
        return;
    }
    // The junction volume stays: the other streets meeting there find it the same way.
    WaysControl* ways = found.front()->gameObject().GetComponent<WaysControl>();
    if (!ways) {
        Debug::Log("Couldn't detect any wayscontrol on {}", name);
        return;
    }
    LinkTo(*ways);
}

void Node::LinkTo(WaysControl& ways) {
    const std::string& name = gameObject().name();
    if (name == "1") previousNode = &ways.gameObject();
    if (name == "2") nextNode = &ways.gameObject();
    if (name == "1" || name == "2") ways.AddEnd(*this);
}

WaysControl* Node::junction() const {
    if (WaysControl* w = WaysOf(previousNode)) return w;
    return WaysOf(nextNode);
}

SceneObject* Node::NeighbourOtherThan(const SceneObject* from) const {
    if (!from) return nullptr;
    if (previousNode.get() == from) return nextNode.get();
    if (nextNode.get() == from) return previousNode.get();
    return nullptr;
}

Node* Node::StreetNeighbour() const {
    if (Node* n = NodeOf(nextNode)) return n;
    return NodeOf(previousNode);
}

}  // namespace rp
