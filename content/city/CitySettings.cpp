/*
 * Works out how many blocks the requested city needs and checks settings before they are used.
 * Validate tests each field's own range first and then the rules that tie fields together, which
 * rely on those ranges. Its messages begin with the field's name and a space, and CitySettingsFile
 * splits them there.
 */
#include "content/city/CitySettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace rp {

namespace {

std::optional<std::string> CheckRange(const char* name, float value, float lo, float hi) {
    // NaN fails both comparisons, so it is rejected here too.
    if (!(value >= lo && value <= hi)) return fmt::format("{} must be between {} and {} (got {})", name, lo, hi, value);
    return std::nullopt;
}

// Staying in int keeps the reported value exact: 16777217 would turn into 16777216 as a float.
std::optional<std::string> CheckRange(const char* name, int value, int lo, int hi) {
    if (value < lo || value > hi) return fmt::format("{} must be between {} and {} (got {})", name, lo, hi, value);
    return std::nullopt;
}

}  // namespace

// A row of n blocks has n + 1 roads and an outer sidewalk at both ends, so one road and two
// sidewalks come off before dividing by the pitch. With the defaults, (600 - 12 - 8) / 102 is
// about 5.7, rounded up to 6 blocks, and the city measures 6 * 102 + 20 = 632 m.
int CitySettings::blocksPerSide() const {
    const float pitch = blockSize + roadWidth();
    return std::max(3, static_cast<int>(std::ceil((citySize - roadWidth() - 2.0f * sidewalkWidth) / pitch)));
}

std::optional<std::string> CitySettings::Validate() const {
    // The whole array is evaluated, then the first problem in this order is returned. A
    // parkingWidth of exactly 0 passes as no parking, while 1 is refused.
    const std::optional<std::string> checks[] = {
        CheckRange("citySize", citySize, 600.0f, 4000.0f),
        CheckRange("blockSize", blockSize, 40.0f, 250.0f),
        CheckRange("laneWidth", laneWidth, 2.5f, 5.0f),
        CheckRange("lanesPerDirection", lanesPerDirection, 1, 3),
        parkingWidth == 0.0f ? std::nullopt : CheckRange("parkingWidth", parkingWidth, 2.0f, 4.0f),
        CheckRange("sidewalkWidth", sidewalkWidth, 2.0f, 8.0f),
        CheckRange("kerbHeight", kerbHeight, 0.05f, 0.4f),
        CheckRange("buildingMinHeight", buildingMinHeight, 4.0f, 400.0f),
        CheckRange("buildingMaxHeight", buildingMaxHeight, 4.0f, 400.0f),
        CheckRange("districtsPerSide", districtsPerSide, 1, 8),
        CheckRange("streamMargin", streamMargin, 0.0f, 200.0f),
        CheckRange("lightSpacing", lightSpacing, 8.0f, 100.0f),
        CheckRange("waypointSpacing", waypointSpacing, 4.0f, 60.0f),
        CheckRange("trafficNodeSpacing", trafficNodeSpacing, 8.0f, 100.0f),
        CheckRange("missionSpots", missionSpots, 1, 64),
    };
    for (const auto& problem : checks) {
        if (problem) return problem;
    }
    if (buildingMinHeight > buildingMaxHeight) {
        return fmt::format("buildingMinHeight ({}) must not exceed buildingMaxHeight ({})", buildingMinHeight,
                           buildingMaxHeight);
    }
    // A block must keep a lot of 30 m inside its sidewalk ring: room for a building, or for the
    // plaza's ramps with their run-up and landing.
    if (blockSize < 2.0f * sidewalkWidth + 30.0f) {
        return fmt::format("blockSize ({}) must be at least twice sidewalkWidth plus 30 ({})", blockSize,
                           2.0f * sidewalkWidth + 30.0f);
    }
    // Needs the ranges checked above, which keep the pitch positive. With blockSize 250 and the
    // other defaults there are only 3 blocks a side, so the default 4 districts are refused.
    if (districtsPerSide > blocksPerSide()) {
        return fmt::format("districtsPerSide ({}) must not exceed the {} blocks along a side", districtsPerSide,
                           blocksPerSide());
    }
    return std::nullopt;
}

}  // namespace rp
