#pragma once

#include <string>
#include <vector>

#include "ai/Node.h"
#include "content/prefabs/VehicleModels.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/VehicleControl.h"
#include "packages/vehicles/WaysControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "tests/vehicles/DrivingGround.h"

namespace rp::test {

/// Two streets meeting at one junction on the flat road, the way the city builds them: a street
/// north from (0, 0) to the junction at (0, 112), and one east from the junction to (112, 112).
/// Lanes are 1.75 m right of the centre lines; nodes 20 m apart stand 3 m short of the box.
class TrafficStreets : public DrivingGround {
public:
    static constexpr float kLane = 1.75f;
    static constexpr float kJunctionHalf = 6.0f;
    static constexpr Vector3 kJunction{0.0f, 0.0f, 112.0f};

    TrafficStreets() {
        LayerIndex::SetUp();
        SceneObject& j = SceneObject::Create("Junction");
        j.SetLayer(LayerIndex::JunctionLayer);
        j.transform().SetPosition(kJunction);
        auto& box = j.AddComponent<BoxCollider>();
        box.SetCenter({0, 2, 0});
        box.SetSize({kJunctionHalf * 2, 4, kJunctionHalf * 2});
        box.SetIsTrigger(true);
        ways = &j.AddComponent<WaysControl>();
        ways->nodeMask = LayerMask::Of(LayerIndex::TrafficNodeLayer);
        north = Street("North", {0, 0.5f, 0}, {0, 0.5f, kJunction.z - kJunctionHalf - 3});
        east = Street("East", {kJunction.x + kJunctionHalf + 3, 0.5f, kJunction.z}, {112, 0.5f, kJunction.z});
        scene().Step();  // the nodes link to the junction before their first frame
    }

    /// A traffic car at the north street's first node, setting out along it.
    AIVehicle& Car(float along = 0.0f) {
        VehicleControl& car = BuildCar(CarStyle::Sedan, CarPaint::kBlue, {kLane, 0, along}, 0.0f);
        AIVehicle& ai = car.gameObject().AddComponent<AIVehicle>();
        ai.laneOffset = kLane;
        ai.SetRoute(*north.front(), *north[1]);
        return ai;
    }

    WaysControl* ways = nullptr;
    std::vector<Node*> north;
    std::vector<Node*> east;

private:
    // Nodes "1", "3", "4", ... "2" from `from` to `to`, as the city names them.
    static std::vector<Node*> Street(const std::string& name, const Vector3& from, const Vector3& to) {
        SceneObject& path = SceneObject::Create(name);
        const int count = static_cast<int>(std::lround(Vector3::Distance(from, to) / 20.0f)) + 1;
        std::vector<Node*> nodes;
        for (int k = 0; k < count; ++k) {
            const std::string n = k == 0 ? "1" : (k == count - 1 ? "2" : std::to_string(k + 2));
            SceneObject& o = SceneObject::Create(n, &path.transform());
            o.SetLayer(LayerIndex::TrafficNodeLayer);
            o.transform().SetPosition(Vector3::LerpUnclamped(from, to, static_cast<float>(k) / (count - 1)));
            auto& sphere = o.AddComponent<SphereCollider>();
            sphere.SetIsTrigger(true);
            Node& node = o.AddComponent<Node>();
            node.widthDistance = kLane;
            node.mode = "TwoWay";
            node.parentPath = name;
            node.PathDetectorMask = LayerMask::Of(LayerIndex::JunctionLayer);
            nodes.push_back(&node);
        }
        for (int k = 0; k < count; ++k) {
            if (k > 0) nodes[k]->previousNode = &nodes[k - 1]->gameObject();
            if (k + 1 < count) nodes[k]->nextNode = &nodes[k + 1]->gameObject();
        }
        return nodes;
    }
};

}  // namespace rp::test
