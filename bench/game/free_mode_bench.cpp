#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/city/DistrictBuilder.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/SceneManager.h"

namespace rp {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_CityGeneration(benchmark::State& state) {
    for (auto _ : state) {
        GameContentLoad load = LoadGameContent(FindDataDirectory().path, 7);
        benchmark::DoNotOptimize(load.content->city.buildings.size());
    }
}
BENCHMARK(BM_CityGeneration)->Unit(benchmark::kMillisecond);

// The frames of free play while the player runs straight down the street for half a minute,
// crossing into other districts: the median and the worst frame, and how many frames were over
// 33 ms (a district's arrival is the usual suspect). Simulation only: no renderer. Argument 1 runs
// deterministically, as a headless or fixed-step run of the game does: background work lands at
// fixed frames and the main thread waits for what is late; 0 takes it as it comes, as windowed
// play does.
void BM_FreeModeRun(benchmark::State& state) {
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    for (auto _ : state) {
        ResetGameStatics();
        EngineSettings settings = EngineSettings::Headless();
        settings.deterministic = state.range(0) != 0;
        Engine engine(settings);
        AddServicesBeforeRenderer(engine);
        AddServicesAfterRenderer(engine);
        RegisterScenes(engine.scenes(), *load.content);
        SceneManager::LoadScene("FreeMode");

        std::vector<double> frames;
        double firstDistrictMs = 0.0;
        int scenesBefore = 1;
        for (int i = 0; i < 60 * 30; ++i) {
            if (i == 240) {
                engine.GetService<InputSystem>()->InjectAxis("Vertical", 1.0f);
                engine.GetService<InputSystem>()->InjectKey(KeyCode::LeftShift, true);
            }
            auto t0 = Clock::now();
            engine.RunFrame(1.0f / 60.0f);
            double ms = Milliseconds(Clock::now() - t0);
            if (i > 0) frames.push_back(ms);  // frame 0 builds the gameplay scene itself
            int scenes = SceneManager::sceneCount();
            if (firstDistrictMs == 0.0 && scenes > scenesBefore) firstDistrictMs = ms;
            scenesBefore = scenes;
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_ms"] = sorted[sorted.size() / 2];
        state.counters["worst_ms"] = sorted.back();
        state.counters["over_33ms"] =
            static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 33.0; }));
        state.counters["first_district_frame_ms"] = firstDistrictMs;
        SceneObject* player = GameController::GetPlayer();
        state.counters["metres_run"] =
            player ? player->transform().position().z - load.content->city.playerSpawn.position.z : 0.0;
    }
    ResetGameStatics();
}
BENCHMARK(BM_FreeModeRun)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace rp
