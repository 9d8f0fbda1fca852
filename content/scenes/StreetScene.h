#pragma once

#include <vector>

namespace rp {

class Scene;
struct CityLayout;
struct GameContent;

/// How many people walk the street scene.
struct StreetCast {
    int pedestrians = 40;
    int gangsters = 6;
    /// Of the gangsters, how many carry a gun.
    int armedGangsters = 2;
    /// Blocks whose sidewalks they patrol: the ones nearest the player's spawn.
    int blocks = 4;
};

/// The blocks (indices into the layout's waypoint groups) the street's people patrol: the
/// `count` nearest the player's spawn, nearest first.
std::vector<int> StreetWaypointGroups(const CityLayout& city, int count);

/// "Street": free play around the player's spawn with the districts of a few blocks streamed in
/// and their sidewalks full of patrolling pedestrians and gangsters, to watch and to measure.
/// Who stands where and in which look follows the city's seed.
void BuildStreetScene(Scene& scene, const GameContent& content, const StreetCast& cast = {});

}  // namespace rp
