#pragma once

#include <string>

#include "packages/vehicles/TrafficMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class WaysControl;

/// One traffic waypoint on a street's centre line. Neighbours are the nodes before and after it
/// along its street; at a street's end the junction's WaysControl takes the missing neighbour's
/// place, which is how traffic finds its way across.
class Node : public Component {
public:
    Ref<SceneObject> previousNode;
    Ref<SceneObject> nextNode;
    /// Metres from the centre line to the lane traffic drives in.
    float widthDistance = 5.0f;
    /// Written by the junction's signal cycle; cars arriving here stop unless it says Go.
    TrafficMode trafficMode = TrafficMode::Go;
    /// "OneWay" or "TwoWay".
    std::string mode = "OneWay";
    /// The street's name, for the errors below.
    std::string parentPath;
    /// Layers the junction volumes are found on.
    LayerMask PathDetectorMask = LayerMask::Everything();

    /// How far from a node its junction's volume may be.
    static constexpr float kJunctionSearchRadius = 8.0f;

    /// The junction this node ends its street at, or null in mid-street.
    WaysControl* junction() const;
    /// The neighbour (a node or a junction) on the far side of `from`, when `from` is one of
    /// this node's neighbours; null otherwise.
    SceneObject* NeighbourOtherThan(const SceneObject* from) const;
    /// The neighbour along this street that is a node (either when both are).
    Node* StreetNeighbour() const;

    /// Makes `ways` this street end's junction: "1" takes it as its previous neighbour, "2" as
    /// its next. Whichever of the two is built later links them.
    void LinkTo(WaysControl& ways);

    /// Linked once every object of the district exists, so the junction volumes are in place.
    void Start() override;

private:
    void LinkJunction();
};

}  // namespace rp
