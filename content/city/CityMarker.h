#pragma once

#include "platform/scene/Component.h"

namespace rp {

/// What a marker object of a district stands for.
enum class CityMarkerKind {
    Waypoint,
    WaypointGroup,
    TrafficNode,
    TrafficPath,
    Junction,
    TrafficLight,
    ParkingSpot,
    RunPoint,
    MissionSpot,
    PlayerSpawn,
    Ramp,
    StuntTrigger
};

/// Ties a district's marker object to its record in the CityLayout it was built from, so gameplay
/// set-up can read the record (a node's neighbours, a spot's kind) without matching names.
class CityMarker : public Component {
public:
    CityMarker(CityMarkerKind kind, int index) : kind_(kind), index_(index) { receivesFrameCalls_ = false; }

    CityMarkerKind kind() const { return kind_; }
    /// Index into the layout list of that kind (waypoints: the point's index in its group).
    int index() const { return index_; }

private:
    CityMarkerKind kind_;
    int index_;
};

}  // namespace rp
