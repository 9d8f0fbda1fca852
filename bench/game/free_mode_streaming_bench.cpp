// What the streaming ring buys and costs: five minutes of free play on the walking script, with
// the districts streamed in within the ring the game builds (the argument 250) and within the
// reach of the city's own volumes alone (40). The counters are the traffic cars returned at a jam (at the dead ends of
// the loaded streets, mostly) against those returned for being far, the most districts loaded at once and the resident
// memory at the end. Simulation only, no rendering.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameServices.h"
#include "bench/support/ResidentMemory.h"
#include "content/GameContent.h"
#include "content/scenes/CityStreaming.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameStatics.h"
#include "core/StreamingRing.h"
#include "platform/app/Engine.h"
#include "platform/app/Trace.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"

namespace rp {
namespace {

using bench::ResidentMegabytes;

void BM_FreeModeFiveMinutesStreaming(benchmark::State& state) {
    const float reach = static_cast<float>(state.range(0));
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 3);
    std::string error;
    std::optional<InputScript> script =
        InputScript::Load(RIDGEPORT_SOURCE_DIR "/assets/scripts/walk_and_sprint.txt", error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path tracePath =
        std::filesystem::temp_directory_path() / ("streaming_bench_" + std::to_string(state.range(0)) + ".jsonl");
    for (auto _ : state) {
        ResetGameStatics();
        Engine engine(EngineSettings::Headless());
        AddServicesBeforeRenderer(engine);
        AddServicesAfterRenderer(engine);
        RegisterScenes(engine.scenes(), *load.content);
        if (!TraceWriter::Open(engine, tracePath.string(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine.GetService<InputSystem>()->PlayScript(*script);
        SceneManager::LoadScene("FreeMode");
        constexpr float kDt = 0.0166667f;
        engine.RunFrame(kDt);
        for (StreamingRing* ring : FindObjectsOfType<StreamingRing>()) ring->reach = reach;
        int mostLoaded = 0;
        for (double t = 0.0; t < 300.0; t += kDt) {
            engine.RunFrame(kDt);
            mostLoaded = std::max(mostLoaded, engine.scenes().sceneCount() - 1);
        }
        state.counters["rss_end_mb"] = ResidentMegabytes();
        state.counters["districts_most"] = mostLoaded;
    }
    ResetGameStatics();
    int jammed = 0;
    int far = 0;
    int placed = 0;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["type"] == "traffic_placed") ++placed;
        if (j["type"] != "traffic_removed") continue;
        if (j["reason"] == "jammed") ++jammed;
        if (j["reason"] == "far") ++far;
    }
    std::filesystem::remove(tracePath);
    state.counters["traffic_placed"] = placed;
    state.counters["traffic_jammed"] = jammed;
    state.counters["traffic_far"] = far;
}
BENCHMARK(BM_FreeModeFiveMinutesStreaming)
    ->ArgName("reach_m")
    ->Arg(static_cast<int>(kStreamingReach))
    ->Arg(40)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace rp
