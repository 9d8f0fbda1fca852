#pragma once

namespace rp {

class Scene;
struct CityLayout;

/// Builds district `district` of `layout` into the scene being loaded: one root object named
/// after the district holding its merged scenery (streets, buildings, props, lamp glow: four draw
/// calls), the colliders of ground, kerbs, buildings, walls, trees, poles and ramps, and the named
/// markers gameplay finds (waypoint groups, traffic paths and nodes, junctions, parking spots, run
/// points, mission spots, stunt triggers, the player's spawn). `layout` must outlive nothing: the
/// scene keeps no reference to it. An index outside the layout's districts is logged and builds nothing.
void BuildDistrict(Scene& scene, const CityLayout& layout, int district);

}  // namespace rp
