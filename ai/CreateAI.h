#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"

namespace rp {

class Node;
class SceneObject;

/// Puts traffic cars from the vehicle pool on the traffic nodes around it, where the camera
/// does not see them appear: nodes closer than 100 m, standing on ground, out of view, with no
/// other vehicle within `offsetDistance`.
class CreateAI : public Component {
public:
    LayerMask nodeMask = LayerMask::Everything();
    /// Seconds between placement passes.
    float InstantiateTime = 2.0f;
    float vehicleTimer = 0.0f;
    bool createVehicles = true;
    /// Metres around a node that must be clear of vehicles.
    float offsetDistance = 25.0f;
    /// Layers searched for vehicles around a node. Everything by default; a city whose vehicles
    /// all live on one layer narrows it, so the search never touches buildings and people.
    LayerMask vehicleMask = LayerMask::Everything();
    /// The last lane drawn on a two-way node: 1 or 2.
    std::int32_t randomWay = 0;
    bool playerSpawned = false;

    /// Metres searched for nodes: only nodes closer than 100 m are ever used, so a wider search
    /// would only gather nodes to drop.
    static constexpr float kSearchRadius = 100.0f;
    static constexpr float kCheckPeriod = 0.01f;
    static constexpr float kFirstCheck = 3.0f;
    /// Metres under a node the road must be.
    static constexpr float kGroundBelow = 5.0f;

    void OnEnable() override;
    void OnDisable() override;

    /// One placement check, as the repeating timer runs it.
    void Check();
    /// Places a pooled car at `node`, standing on `ground` (the road under the node), unless a
    /// vehicle is near it or none is free; the car, or null.
    SceneObject* PlaceVehicle(Node& node, const Vector3& ground);

private:
    void OnPlayerSpawned(SceneObject* player);
};

}  // namespace rp
