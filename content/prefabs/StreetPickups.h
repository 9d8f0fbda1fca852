#pragma once

#include <memory>
#include <vector>

namespace rp {

class GunInfo;
struct CityLayout;

/// Lays free mode's street pickups on the city's pickup spots: a turning gun on each gun spot,
/// the models taken from `guns` in turn (none without a catalogue), and a cash note that stays
/// until taken on each cash spot. Story mode places its own items, so it gets none.
void PlaceStreetPickups(const CityLayout& city, const std::vector<std::shared_ptr<GunInfo>>& guns);

}  // namespace rp
