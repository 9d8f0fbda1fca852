#include <benchmark/benchmark.h>

#include "content/city/CityGenerator.h"

namespace rp {
namespace {

// The whole layout of the default city; the argument is the city's side in metres.
void BM_GenerateCity(benchmark::State& state) {
    CitySettings settings;
    settings.citySize = static_cast<float>(state.range(0));
    std::size_t buildings = 0;
    for (auto _ : state) {
        settings.seed += 1;
        CityLayout city = CityGenerator::Generate(settings);
        buildings = city.buildings.size();
        benchmark::DoNotOptimize(city);
    }
    state.counters["buildings"] = static_cast<double>(buildings);
}
BENCHMARK(BM_GenerateCity)->Arg(600)->Arg(1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rp
