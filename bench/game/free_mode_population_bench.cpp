// Simulated frames of free play with the city full: the gameplay scene as the game builds it, its
// citizen pool and its traffic pool sized up to the arguments (people, cars), the player standing
// at the spawn while the spawn band and the traffic placer fill the streets round him. The frames
// are measured once both are out. Peers in the same run: the people alone and the cars alone at
// the top figures, and today's free mode (50 people, 12 cars), against which the growth to 200
// people and 50 cars is weighed. No renderer: the picture's share is the game binary's to measure.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/AIPopulation.h"
#include "ai/CitizenAIController.h"
#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameStatics.h"
#include "core/PoolManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

constexpr float kDt = 1.0f / 60.0f;
/// Simulated seconds the streets get to fill before the measure; they are full well before.
constexpr float kFillSeconds = 120.0f;
constexpr int kMeasuredFrames = 1800;

/// Sizes the scene's pools as it wakes: after the pools themselves woke, before either fills.
class PopulationSizes : public Component {
public:
    void Set(int people, int cars) {
        people_ = people;
        cars_ = cars;
    }
    void Awake() override {
        if (CitizenAIController* pool = CitizenAIController::Instance.get()) {
            pool->humanPopulation = people_;
            pool->maxActivatedAICount = people_;
        }
        if (PoolManager* pools = PoolManager::Instance.get()) {
            pools->spawnVehicles = cars_ > 0;
            pools->vehicleCountToBeSpawned = cars_;
            // The pool lets one car more than its limit out.
            pools->maxActivatableCars = cars_ - 1;
        }
    }

private:
    int people_ = 0;
    int cars_ = 0;
};

/// Seconds of processor time the calling thread has used: a frame's own cost, whatever else
/// the machine is running.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_FreeModePopulation(benchmark::State& state) {
    const int people = static_cast<int>(state.range(0));
    const int cars = static_cast<int>(state.range(1));
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    for (auto _ : state) {
        ResetGameStatics();
        Engine engine(EngineSettings::Headless());
        AddServicesBeforeRenderer(engine);
        AddServicesAfterRenderer(engine);
        RegisterScenes(engine.scenes(), *load.content);
        engine.scenes().Register("CrowdedFreeMode", [&](Scene& s) {
            BuildGameplayScene(s, *load.content);
            SceneObject::Create("PopulationSizes").AddComponent<PopulationSizes>().Set(people, cars);
        });
        SceneManager::LoadScene("CrowdedFreeMode");

        // The pool may fall a few short of its size for a while: the dead and the far wait to
        // be reused. Most of it out is full enough.
        auto full = [&] {
            const PoolManager* pools = PoolManager::Instance.get();
            return AIPopulation::ActivatedAICount() >= people * 9 / 10 &&
                   (pools ? pools->currentActiveCars : 0) >= cars * 9 / 10;
        };
        float filled = 0.0f;
        for (; filled < kFillSeconds && !full(); filled += kDt) engine.RunFrame(kDt);
        state.counters["fill_s"] = filled;

        std::vector<double> frames;
        std::vector<double> cpu;
        frames.reserve(kMeasuredFrames);
        cpu.reserve(kMeasuredFrames);
        double peopleOut = 0.0;
        double carsOut = 0.0;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = ThreadMilliseconds();
            engine.RunFrame(kDt);
            cpu.push_back(ThreadMilliseconds() - c0);
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            peopleOut += AIPopulation::ActivatedAICount();
            carsOut += PoolManager::Instance ? PoolManager::Instance->currentActiveCars : 0;
        }
        // Wall time is what a player feels; the main thread's own processor time is the frame's
        // cost without the rest of a busy machine in it.
        auto report = [&](std::vector<double> ms, const char* prefix) {
            const long over = std::count_if(ms.begin(), ms.end(), [](double f) { return f > 8.0; });
            std::sort(ms.begin(), ms.end());
            const std::string p = prefix;
            state.counters[p + "median_ms"] = ms[ms.size() / 2];
            state.counters[p + "p99_ms"] = ms[ms.size() * 99 / 100];
            state.counters[p + "worst_ms"] = ms.back();
            state.counters[p + "over_8ms"] = static_cast<double>(over);
        };
        report(frames, "");
        report(cpu, "cpu_");
        state.counters["people_out"] = peopleOut / kMeasuredFrames;
        state.counters["cars_out"] = carsOut / kMeasuredFrames;
    }
    ResetGameStatics();
}
BENCHMARK(BM_FreeModePopulation)
    ->Args({50, 12})
    ->Args({200, 50})
    ->Args({200, 0})
    ->Args({0, 50})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace rp
