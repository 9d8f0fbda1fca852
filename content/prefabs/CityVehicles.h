#pragma once

namespace rp {

struct CityLayout;

/// The vehicles of a gameplay scene: the chase camera (registered for the driving component),
/// the stunt cameras over the city's ramps, and in free mode a few cars and a motorbike parked
/// in the bays nearest the player's spawn, with a quick car in the nearest bay on a street that
/// leads to a stunt ramp, each woken while the district under it is loaded.
void AddCityVehicles(const CityLayout& city);

}  // namespace rp
