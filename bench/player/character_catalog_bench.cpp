#include <string>

#include <benchmark/benchmark.h>

#include "player/CharacterCatalog.h"

namespace rp {
namespace {

// The shipped list's shape, `count` records long: the cost of a normal start.
std::string Catalogue(int count) {
    std::string text = "[\n";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ",\n";
        text += "  {\"id\": " + std::to_string(i) + ", \"name\": \"Character " + std::to_string(i) +
                "\", \"price\": 1500, \"adsToUnlock\": 2,\n"
                "   \"stats\": {\"stamina\": 70, \"gunSkill\": 55, \"fightSkill\": 50},\n"
                "   \"colors\": {\"skin\": \"#e8c0a0\", \"hair\": \"#b8422a\", \"shirt\": \"#2f8f5b\","
                " \"trousers\": \"#3b3026\", \"shoes\": \"#f2f2ee\"}}";
    }
    return text + "\n]\n";
}

void BM_ReadCatalogue(benchmark::State& state) {
    const std::string text = Catalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CharacterCatalog::Parse(text, "characters.json"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCatalogue)->Arg(8)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A hostile file: a character list nested `depth` arrays deep. Its refusal must cost no more than
// reading a normal file of the same size.
void BM_RefuseDeepNesting(benchmark::State& state) {
    const auto depth = static_cast<std::size_t>(state.range(0));
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    for (auto _ : state) benchmark::DoNotOptimize(CharacterCatalog::Parse(text, "characters.json"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RefuseDeepNesting)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rp
