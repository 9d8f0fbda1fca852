#pragma once

#include "platform/nav/NavMeshSettings.h"

namespace rp {

class Transform;
struct CityLayout;
struct District;

/// Where the city's people walk: the navigation areas of its ground and what each costs. Roads
/// cost so much that a route crosses a street only at a crossing unless the detour to one is
/// absurd; sidewalks, lots and everything unmarked cost the least.
struct WalkingAreas {
    static constexpr int Road = 1;
    /// Painted over the road, so it wins there.
    static constexpr int Crossing = 2;
    /// Per metre, against 1 on a sidewalk.
    static constexpr float kRoadCost = 10.0f;

    /// `settings` with the city's area costs.
    static NavMeshSettings Costs(NavMeshSettings settings = {});
    /// Marks the roads and crossings of `district` under `parent`, as navigation areas of the
    /// district's scene.
    static void Mark(Transform& parent, const CityLayout& layout, const District& district);
};

}  // namespace rp
