#pragma once

#include <memory>
#include <vector>

#include "packages/minimap/StreetNetwork.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;

/// The route drawn on the minimap from a starting point to a destination, along the streets.
class RouteFinder : public Component {
public:
    /// The streets routes follow; without them no route is found.
    std::shared_ptr<const StreetNetwork> streets;
    /// Metres either end may move before the route is found again.
    float redrawDistance = 0.5f;

    void SetStartPoint(Transform* start);
    void SetDestination(Transform* destination);
    /// Computes the route between the two points and keeps it shown, redrawn as they move.
    void StartRoute();
    /// Hides the route until StartRoute is called again.
    void StopRoute();

    Transform* startPoint() const;
    Transform* destination() const;
    bool showing() const { return showing_; }
    /// The route on the ground (x, z), start first; empty while it is not shown or not found.
    const std::vector<Vector2>& route() const { return route_; }

    void LateUpdate() override;

private:
    /// Finds the route again when an end has moved far enough, or `force`.
    void Refresh(bool force);

    // Held by their objects: a point that is destroyed simply ends the route.
    Ref<SceneObject> start_;
    Ref<SceneObject> destination_;
    bool showing_ = false;
    std::vector<Vector2> route_;
    Vector2 routedFrom_;
    Vector2 routedTo_;
};

}  // namespace rp
