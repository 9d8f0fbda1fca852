#pragma once

#include <cstdint>
#include <string_view>

namespace rp {

/// The generator's own random stream. The standard distributions may differ between library
/// versions, so the city draws from a fixed algorithm (splitmix64 seeding a xoshiro256**) and maps
/// bits to numbers itself: the same seed gives the same city on every build.
class CityRandom {
public:
    explicit CityRandom(std::uint64_t seed);
    /// The stream of one generator stage, derived from the city's seed and the stage's name, so a
    /// stage that draws more or less (or a new stage) leaves every other stage's draws alone.
    static CityRandom ForStage(std::uint64_t seed, std::string_view stage);

    /// Next 64 random bits.
    std::uint64_t NextBits();
    /// Uniform in [lo, hi).
    float Range(float lo, float hi);
    /// Uniform whole number in [lo, hi] (both included); lo when hi < lo.
    int RangeInclusive(int lo, int hi);
    /// True with probability `p`.
    bool Chance(float p);

private:
    std::uint64_t state_[4];
};

}  // namespace rp
