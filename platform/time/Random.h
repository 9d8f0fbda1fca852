#pragma once

#include <cstdint>
#include <random>

namespace rp {

/// The engine's seeded random source; the seed comes from the command line (--seed).
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed) : engine_(seed) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    /// Whole number from `min` to `maxExclusive` - 1; `min` when the range is empty.
    int Range(int min, int maxExclusive);
    /// Real number from `min` to `max`, both included.
    float Range(float min, float max);
    float value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

/// Static face of the current engine's random source.
class Random {
public:
    static void InitState(std::uint32_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
};

}  // namespace rp
