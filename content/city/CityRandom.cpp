#include "content/city/CityRandom.h"

namespace rp {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// FNV-1a over the name's bytes: its values are fixed by its definition, where std::hash may change
// with the library and would move every stage of every city.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

std::uint64_t RotateLeft(std::uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

}  // namespace

CityRandom::CityRandom(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix(seed);
}

CityRandom CityRandom::ForStage(std::uint64_t seed, std::string_view stage) {
    // Scrambling the name's hash first keeps stage streams of neighbouring seeds apart; for one
    // stage, distinct seeds still give distinct streams.
    std::uint64_t name = NameHash(stage);
    return CityRandom(seed ^ SplitMix(name));
}

std::uint64_t CityRandom::NextBits() {
    const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

float CityRandom::Range(float lo, float hi) {
    // 24 bits fill a float's mantissa exactly, so the unit value is strictly below 1.
    const float unit = static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
    return lo + (hi - lo) * unit;
}

int CityRandom::RangeInclusive(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(NextBits() % span));
}

bool CityRandom::Chance(float p) { return Range(0.0f, 1.0f) < p; }

}  // namespace rp
