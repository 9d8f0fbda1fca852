#pragma once

#include "core/LayerIndex.h"

namespace rp {

/// Physics layers of the city's objects. Everything solid is ground, so feet, wheels and the
/// traffic placer's downward ray find it; markers sit on layers of their own so the systems that
/// look for them (spawn triggers, the traffic placer, traffic nodes looking for their junction)
/// can mask everything else out.
struct CityLayers {
    static constexpr int Ground = LayerIndex::GroundLayer;
    /// Pedestrian waypoints: the spawn trigger on AIDetection (16) must collide with this layer.
    static constexpr int Waypoint = 17;
    static constexpr int TrafficNode = 18;
    /// The junction volumes traffic nodes find their junction controller by.
    static constexpr int Junction = 19;
};

}  // namespace rp
