#pragma once

#include <cstdint>

namespace rp {

/// The generator's own random stream. The standard distributions may differ between library
/// versions, so the city draws from a fixed algorithm (splitmix64 seeding a xoshiro256**) and maps
/// bits to numbers itself: the same seed gives the same city on every build.
class CityRandom {
public:
    explicit CityRandom(std::uint64_t seed);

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
