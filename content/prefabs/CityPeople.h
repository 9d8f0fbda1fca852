#pragma once

#include <memory>
#include <vector>

namespace rp {

class GunInfo;

/// The people of a gameplay scene: the citizen pool, dressed in every pedestrian and gangster
/// look, and the spawn triggers that ride with the player and bring pooled people out on the
/// sidewalks' spawn points a street or two away from him. The pool's humans carry the
/// catalogue's pistol, drawn out only by the one in ten the pool arms.
namespace CityPeople {

/// Pooled humans: enough for a busy street around the player and a mission's gang besides.
inline constexpr int kPopulation = 40;
/// Of them, most out at once on the sidewalks; the rest wait for checkpoints and missions.
inline constexpr int kOnTheStreets = 30;
/// The spawn triggers form a square band around the player between these half-widths, metres:
/// people come out beyond the nearest corner, and inside the 70 m at which they go back.
inline constexpr float kBandInner = 30.0f;
inline constexpr float kBandOuter = 45.0f;

void AddCityPeople(const std::vector<std::shared_ptr<GunInfo>>& guns);

}  // namespace CityPeople
}  // namespace rp
