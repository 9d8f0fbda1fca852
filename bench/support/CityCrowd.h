#pragma once

// The crowd benchmarks' shared ground: the generated city, the walks its walkers take, and the
// peer every crowd figure is weighed against, Detour's crowd alone on the same mesh.
#include <vector>

#include <benchmark/benchmark.h>

#include "content/city/CityLayout.h"
#include "platform/math/Vector3.h"

namespace rp {

class Engine;

namespace bench {

inline constexpr float kCrowdDt = 1.0f / 60.0f;
inline constexpr int kCrowdWarmFrames = 120;
inline constexpr int kCrowdMeasuredFrames = 1800;
/// Frames between a walker's turns towards a farther point; staggered by walker.
inline constexpr int kRerouteFrames = 240;

/// The city of the default settings, generated once.
const CityLayout& CrowdCity();

struct Walk {
    int group = 0;
    int point = 0;
};

/// Where walker `i` starts, and the point it heads for next.
Walk StartOf(int i);
Vector3 PointOf(const Walk& w);
/// The next leg: the next patrol point, or on a turn-off the patrol of a block elsewhere in the
/// city, often districts away (a long route search).
Walk NextOf(const Walk& w, bool turnOff);
/// Besides its own turns, every 10 s a quarter of the crowd turns off at once (a scare: the route
/// searches come in a burst).
bool TurnsOff(int i, long frame);

struct FrameTimes {
    std::vector<double> us;
    /// Sets the median_us and worst_us counters.
    void Report(benchmark::State& state) const;
};

/// Streams every district of the city into `engine` (a navigation service must be there).
void LoadCity(Engine& engine);

/// The peer: `count` walkers on the city's mesh through Detour's crowd alone, each leg handed to
/// its own path planning; a frame is one crowd update. Runs the benchmark's loop; an error
/// skips the benchmark.
void RunRawCrowd(benchmark::State& state, int count);

}  // namespace bench
}  // namespace rp
