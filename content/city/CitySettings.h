#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rp {

/// What the city generator is asked for. Every length is in metres. The grid pitch is one block
/// plus one road, so the number of blocks follows from `citySize`; the generated city is never
/// smaller than `citySize` on either side.
struct CitySettings {
    /// Same seed and settings, same city.
    std::uint64_t seed = 1;
    /// Smallest side of the square city, 600..4000.
    float citySize = 600.0f;
    /// Side of one block between roads, sidewalks included, 40..250.
    float blockSize = 90.0f;
    /// Width of one traffic lane, 2.5..5.
    float laneWidth = 3.5f;
    /// Traffic lanes each way on every street, 1..3.
    int lanesPerDirection = 1;
    /// Kerbside parking strip on each side of a street, 0 (none) or 2..4.
    float parkingWidth = 2.5f;
    /// Sidewalk around every block, 2..8.
    float sidewalkWidth = 4.0f;
    /// How far sidewalks and blocks stand above the road, 0.05..0.4.
    float kerbHeight = 0.15f;
    /// Building heights are drawn between these, 4..400, min <= max.
    float buildingMinHeight = 8.0f;
    float buildingMaxHeight = 60.0f;
    /// The city is cut into districtsPerSide x districtsPerSide streamed districts, 1..8 and at most
    /// blocksPerSide(): districts are whole blocks, cut along the kerbs.
    int districtsPerSide = 4;
    /// How far a district's streaming volume reaches past its bounds, 0..200.
    float streamMargin = 40.0f;
    /// Distance between street lights along a sidewalk, 8..100.
    float lightSpacing = 25.0f;
    /// Distance between pedestrian waypoints along a sidewalk loop, 4..60.
    float waypointSpacing = 12.0f;
    /// Distance between traffic nodes along a street, 8..100.
    float trafficNodeSpacing = 20.0f;
    /// Number of mission spots spread over the city, 1..64.
    int missionSpots = 8;

    /// Width of a whole street, kerb to kerb.
    float roadWidth() const { return 2.0f * (lanesPerDirection * laneWidth + parkingWidth); }
    /// Blocks along each side: the fewest that make the city at least `citySize` across, and never
    /// fewer than 3 so the park is ringed by streets and blocks.
    int blocksPerSide() const;
    /// First problem found, naming the field and its allowed range; nothing when all is well.
    std::optional<std::string> Validate() const;
};

}  // namespace rp
