#include <benchmark/benchmark.h>

#include "platform/audio/ClipLibrary.h"

namespace {

// What start-up pays: every clip of the game, on all cores.
void BM_GenerateAllClips(benchmark::State& state) {
    for (auto _ : state) {
        rp::ClipLibrary library;
        benchmark::DoNotOptimize(library.GenerateAll(static_cast<unsigned>(state.range(0))));
    }
}
BENCHMARK(BM_GenerateAllClips)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worst lazy first use: the longer music loop alone.
void BM_GenerateNormalMusic(benchmark::State& state) {
    for (auto _ : state) {
        rp::ClipLibrary library;
        benchmark::DoNotOptimize(library.Get(rp::ClipLibrary::kMusicNormal));
    }
}
BENCHMARK(BM_GenerateNormalMusic)->Unit(benchmark::kMillisecond);

}  // namespace
