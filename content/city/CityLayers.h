#pragma once

#include "core/LayerIndex.h"

namespace rp {

/// Physics layers of the city's objects. Everything solid is ground, so feet, wheels and the
/// traffic placer's downward ray find it; markers sit on layers of their own so the systems that
/// look for them (spawn triggers, the traffic placer, traffic nodes looking for their junction)
/// can mask everything else out.
struct CityLayers {
    static constexpr int Ground = LayerIndex::GroundLayer;
    static constexpr int Waypoint = LayerIndex::WaypointLayer;
    static constexpr int TrafficNode = LayerIndex::TrafficNodeLayer;
    static constexpr int Junction = LayerIndex::JunctionLayer;
};

}  // namespace rp
