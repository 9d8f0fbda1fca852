#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Prefab.h"

namespace rp {

class GunInfo;
class SceneObject;
class Transform;
struct CityLayout;
struct CitySpot;

/// A cash note turning above the pavement, paid out once to the player who walks into it; gone
/// after `lifeSeconds` untaken, or kept until taken with 0. The street's notes and the ones the
/// dead drop are both this.
Prefab CashNote(float lifeSeconds);

/// A gun of `info` turning on `at` under `parent`, offered to the player who walks up and takes
/// it; named after the spot and the gun.
SceneObject& PlaceGunPickup(const CitySpot& at, const std::shared_ptr<GunInfo>& info, Transform* parent);

/// Lays free mode's street pickups on the city's pickup spots: a turning gun on each gun spot,
/// the models taken from `guns` in turn (none without a catalogue), and a cash note that stays
/// until taken on each cash spot. Story mode places its own items, so it gets none.
void PlaceStreetPickups(const CityLayout& city, const std::vector<std::shared_ptr<GunInfo>>& guns);

}  // namespace rp
