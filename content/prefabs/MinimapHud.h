#pragma once

#include <memory>

namespace rp {

struct CityLayout;
class GameManager;
struct MinimapMap;
class Transform;

/// The minimap's picture of `city`: ground, streets, blocks with their lots, the park and the
/// buildings, in drawing order, and the street network routes follow.
std::shared_ptr<MinimapMap> CityMinimapMap(const CityLayout& city);

/// The mission pointers of a gameplay HUD under `hud`: the round minimap in the top-left corner under the health bar
/// with its route and its bridge to the event bus, and the objective indicator with its
/// distance label. Hands the renderer, the route and the indicator to `game`.
void BuildMissionHud(Transform& hud, const CityLayout& city, GameManager& game);

}  // namespace rp
