/*
 * Turns the markers of a built district into working traffic parts, with their figures read from
 * the layout that the markers index into. The markers are gathered first, the traffic nodes are
 * then mapped by index, and only after that does each marker get its component. That order matters
 * because a node may link to one that comes later in the list. Markers of other kinds are left as
 * they are.
 */
#include "content/prefabs/TrafficNetwork.h"

#include <cmath>
#include <unordered_map>

#include "ai/Node.h"
#include "content/city/CityLayers.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMarker.h"
#include "packages/vehicles/TrafficLight.h"
#include "packages/vehicles/WaysControl.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {

constexpr Color kUnlitRed{0.25f, 0.03f, 0.03f};
constexpr Color kUnlitAmber{0.25f, 0.15f, 0.02f};
constexpr Color kUnlitGreen{0.03f, 0.2f, 0.06f};
// The signal head the district draws: 3.5 m up, 0.9 m tall, its face 0.15 m in front of the pole.
constexpr float kHeadHeight = 3.5f;
constexpr float kLampSpacing = 0.28f;
// The lamp box is 0.04 m deep, so it spans 0.14 to 0.18 m: its back is sunk in the head's face and
// its front stands 3 cm proud.
constexpr float kLampFace = 0.16f;

// Each lamp gets a material of its own, returned for the TrafficLight to hold, so one lamp's
// colour can change without the others.
std::shared_ptr<Material> Lamp(SceneObject& signal, const char* name, Color unlit, float up) {
    auto material = Material::Create(unlit);
    SceneObject& lamp = SceneObject::Create(name, &signal.transform());
    lamp.transform().SetLocalPosition({0.0f, kHeadHeight + up, kLampFace});
    lamp.transform().SetLocalScale({0.2f, 0.2f, 0.04f});
    lamp.AddComponent<MeshRenderer>(PrimitiveMesh(PrimitiveType::Box), material).castShadows = false;
    return material;
}

// The marker's index and the node's path number are used unchecked, so both must lie within the
// layout's lists.
void MakeNode(SceneObject& o, int index, const CityLayout& layout, const std::unordered_map<int, SceneObject*>& nodes) {
    const TrafficNode& n = layout.trafficNodes[static_cast<std::size_t>(index)];
    const TrafficPath& path = layout.trafficPaths[static_cast<std::size_t>(n.path)];
    Node& node = o.AddComponent<Node>();
    auto find = [&nodes](int i) -> SceneObject* {
        auto it = nodes.find(i);
        return it == nodes.end() ? nullptr : it->second;
    };
    // A negative number means the path has no neighbour on that side. A neighbour without a marker
    // in this district comes back null from `find`.
    if (n.previous >= 0) node.previousNode = find(n.previous);
    if (n.next >= 0) node.nextNode = find(n.next);
    node.widthDistance = path.widthDistance;
    node.mode = "TwoWay";
    node.parentPath = path.name;
    node.PathDetectorMask = LayerMask::Of(CityLayers::Junction);
}

void MakeJunction(SceneObject& o, int index, const CityLayout& layout) {
    const Junction& j = layout.junctions[static_cast<std::size_t>(index)];
    WaysControl& ways = o.AddComponent<WaysControl>();
    // Half the size reaches from the centre to the junction's edge, and the node's search radius
    // carries it beyond: a 12 m junction gives 6 m plus that radius.
    ways.reach = j.size * 0.5f + Node::kJunctionSearchRadius;
    ways.nodeMask = LayerMask::Of(CityLayers::TrafficNode);
    // Neighbours switch at different moments, so a street does not go red all along at once.
    ways.cycleOffset = std::fmod(static_cast<float>(j.gridX * 7 + j.gridZ * 11), ways.CycleLength());
}

void MakeSignal(SceneObject& o, int index, const CityLayout& layout) {
    const TrafficSignal& l = layout.trafficLights[static_cast<std::size_t>(index)];
    TrafficLight& signal = o.AddComponent<TrafficLight>();
    signal.phase = l.phase;
    // Red, amber and green are centred at 3.78, 3.5 and 3.22 m, from the top down.
    signal.redLamp = Lamp(o, "Red", kUnlitRed, kLampSpacing);
    signal.amberLamp = Lamp(o, "Amber", kUnlitAmber, 0.0f);
    signal.greenLamp = Lamp(o, "Green", kUnlitGreen, -kLampSpacing);
}

}  // namespace

void WireTrafficNetwork(Scene& district, const CityLayout& layout) {
    std::vector<CityMarker*> markers;
    for (SceneObject* root : district.GetRootGameObjects()) {
        for (CityMarker* m : root->GetComponentsInChildren<CityMarker>(true)) markers.push_back(m);
    }
    // Links are to objects, not to Node components, so a node can be linked before it has its own
    // Node. If two markers share an index, the later one is kept.
    std::unordered_map<int, SceneObject*> nodes;
    for (CityMarker* m : markers) {
        if (m->kind() == CityMarkerKind::TrafficNode) nodes[m->index()] = &m->gameObject();
    }
    for (CityMarker* m : markers) {
        switch (m->kind()) {
            case CityMarkerKind::TrafficNode:
                MakeNode(m->gameObject(), m->index(), layout, nodes);
                break;
            case CityMarkerKind::Junction:
                MakeJunction(m->gameObject(), m->index(), layout);
                break;
            case CityMarkerKind::TrafficLight:
                MakeSignal(m->gameObject(), m->index(), layout);
                break;
            default:
                break;
        }
    }
}

}  // namespace rp
