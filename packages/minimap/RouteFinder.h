#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class Transform;

/// The route drawn on the minimap from a starting point to a destination, along the streets.
class RouteFinder : public Component {
public:
    void SetStartPoint(Transform* start);
    void SetDestination(Transform* destination);
    /// Computes the route between the two points and keeps it shown, redrawn as they move.
    void StartRoute();
    /// Hides the route until StartRoute is called again.
    void StopRoute();

    Transform* startPoint() const;
    Transform* destination() const;
    bool showing() const { return showing_; }

private:
    // Held by their objects: a point that is destroyed simply ends the route.
    Ref<SceneObject> start_;
    Ref<SceneObject> destination_;
    bool showing_ = false;
};

}  // namespace rp
