/*
 * Draws numbers from a single mt19937, which the static Random calls share through the current
 * engine. Each draw therefore shifts what later callers get, while an empty range returns min
 * without drawing.
 */
#include "platform/time/Random.h"

#include "platform/app/Engine.h"

namespace rp {

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float RandomSource::Range(float min, float max) {
    if (max <= min) return min;
    // uniform_real_distribution excludes its upper end; the game's ranges include it.
    float t = static_cast<float>(engine_() - std::mt19937::min()) /
              static_cast<float>(std::mt19937::max() - std::mt19937::min());
    return min + (max - min) * t;
}

void Random::InitState(std::uint32_t seed) { Engine::Current().random().Seed(seed); }
int Random::Range(int min, int maxExclusive) { return Engine::Current().random().Range(min, maxExclusive); }
float Random::Range(float min, float max) { return Engine::Current().random().Range(min, max); }
float Random::value() { return Engine::Current().random().value(); }

}  // namespace rp
