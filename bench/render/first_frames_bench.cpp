// The start of free play as the game binary runs it headless: the services, the renderer through
// Mesa's software rasteriser, then the first frames of the gameplay scene. The fade-in shows any
// frame much longer than the steady ones as a stall, so each of the first frames is reported beside
// the median of a later second of play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneManager.h"

namespace rp {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_FreeModeFirstFrames(benchmark::State& state) {
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    for (auto _ : state) {
        ResetGameStatics();
        Engine engine(EngineSettings::Headless());
        auto t0 = Clock::now();
        AddServicesBeforeRenderer(engine);
        WindowSettings window;
        window.headless = true;
        std::string error;
        RenderService* render = RenderService::Open(engine, window, error);
        if (!render) {
            state.SkipWithError(error.c_str());
            return;
        }
        AddServicesAfterRenderer(engine);
        const double startMs = Milliseconds(Clock::now() - t0);
        RegisterScenes(engine.scenes(), *load.content);
        SceneManager::LoadScene("FreeMode");

        // Frame 0 builds the scene, frame 1 is the first one drawn with it.
        std::vector<double> frames;
        for (int i = 0; i < 120; ++i) {
            auto f0 = Clock::now();
            engine.RunFrame(1.0f / 60.0f);
            frames.push_back(Milliseconds(Clock::now() - f0));
        }
        std::vector<double> later(frames.begin() + 60, frames.end());
        std::sort(later.begin(), later.end());
        state.counters["start_ms"] = startMs;
        state.counters["frame0_ms"] = frames[0];
        state.counters["frame1_ms"] = frames[1];
        state.counters["frame2_ms"] = frames[2];
        state.counters["frame3_ms"] = frames[3];
        state.counters["worst_of_first_10_after_build_ms"] = *std::max_element(frames.begin() + 1, frames.begin() + 11);
        state.counters["later_median_ms"] = later[later.size() / 2];
    }
    ResetGameStatics();
}
BENCHMARK(BM_FreeModeFirstFrames)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
}  // namespace rp
