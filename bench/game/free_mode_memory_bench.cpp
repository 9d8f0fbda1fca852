// Half an hour of free play on foot, on the long memory run's walking and sprinting script, with a
// district streaming in and out about once a lap: the resident memory at the second minute, the
// eighth, the highest and at the end, so growth that a short run hides (a list that only grows, a
// cache never trimmed) shows as a difference. Simulation only: the renderer's share is measured
// by the game binary's own run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "bench/support/ResidentMemory.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vector3.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

using bench::ResidentMegabytes;

void BM_FreeModeHalfHourOnFoot(benchmark::State& state) {
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    std::string error;
    std::optional<InputScript> script =
        InputScript::Load(RIDGEPORT_SOURCE_DIR "/assets/scripts/walk_and_sprint.txt", error);
    if (!script) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        ResetGameStatics();
        Engine engine(EngineSettings::Headless());
        AddServicesBeforeRenderer(engine);
        AddServicesAfterRenderer(engine);
        RegisterScenes(engine.scenes(), *load.content);
        engine.GetService<InputSystem>()->PlayScript(*script);
        SceneManager::LoadScene("FreeMode");

        constexpr float kDt = 0.0166667f;
        double elapsed = 0.0;
        double atMinute2 = 0.0;
        double highest = 0.0;
        int minute = 0;
        while (elapsed < 1800.0) {
            engine.RunFrame(kDt);
            elapsed += kDt;
            if (static_cast<int>(elapsed / 60.0) > minute) {
                minute = static_cast<int>(elapsed / 60.0);
                const double rss = ResidentMegabytes();
                if (minute == 2) atMinute2 = rss;
                highest = std::max(highest, rss);
                // Minute 8 is where a step was first reported.
                if (minute == 2 || minute == 8) state.counters["rss_min" + std::to_string(minute) + "_mb"] = rss;
            }
        }
        const double atEnd = ResidentMegabytes();
        state.counters["rss_min30_mb"] = atEnd;
        state.counters["rss_growth_after_min2_mb"] = atEnd - atMinute2;
        state.counters["rss_highest_mb"] = std::max(highest, atEnd);
        SceneObject* player = GameController::GetPlayer();
        const Vector3 end = player ? player->transform().position() : Vector3{0.0f, -1e9f, 0.0f};
        state.counters["player_x_m"] = end.x;
        state.counters["player_height_m"] = end.y;
        state.counters["player_z_m"] = end.z;
    }
    ResetGameStatics();
}
BENCHMARK(BM_FreeModeHalfHourOnFoot)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace rp
