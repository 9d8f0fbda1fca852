#pragma once

namespace rp {

struct CityLayout;

/// Metres from the player to a district's edge within which it is streamed in. Traffic is returned
/// to its pool this far from the player, so a traffic car never reaches the end of the loaded
/// streets and stands there at a dead end; the whole default city is a few tens of megabytes,
/// which makes this ring cheap.
inline constexpr float kStreamingReach = 250.0f;

/// One streaming volume per district of `city`, as the city lays them out, each with the
/// district's SceneDetector, and the ring that streams in every district within kStreamingReach
/// of the player besides.
void BuildStreamingVolumes(const CityLayout& city);

}  // namespace rp
