#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "core/EventManager.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/scene/Objects.h"

namespace rp {
namespace {

struct Listener : Component {
    std::int64_t total = 0;
    void OnCash(std::int32_t amount) { total += amount; }
};

// `count` listening components, each registered once.
std::vector<Listener*> Listeners(std::int64_t count) {
    std::vector<Listener*> ears;
    for (std::int64_t i = 0; i < count; ++i) {
        ears.push_back(&SceneObject::Create("ear").AddComponent<Listener>());
        EventManager::AddOnGotMissionVehicleEventListener({ears.back(), &Listener::OnCash});
    }
    return ears;
}

void BM_RaiseEvent(benchmark::State& state) {
    ResetGameStatics();
    Engine engine(EngineSettings::Headless());
    std::vector<Listener*> ears = Listeners(state.range(0));
    long before = bench::AllocationCount();
    for (auto _ : state) EventManager::InvokeOnGotMissionVehicleEvent(1);
    state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                        static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(ears.front()->total);
    ResetGameStatics();
}
BENCHMARK(BM_RaiseEvent)->Arg(1)->Arg(10);

void BM_AddRemoveListener(benchmark::State& state) {
    ResetGameStatics();
    Engine engine(EngineSettings::Headless());
    Listeners(state.range(0));
    Listener& extra = SceneObject::Create("extra").AddComponent<Listener>();
    for (auto _ : state) {
        EventManager::AddOnGotMissionVehicleEventListener({&extra, &Listener::OnCash});
        EventManager::RemoveOnGotMissionVehicleEventListener({&extra, &Listener::OnCash});
    }
    ResetGameStatics();
}
BENCHMARK(BM_AddRemoveListener)->Arg(1)->Arg(10);

struct Idle : Component {};

void BM_CreateAndDestroy10kObjects(benchmark::State& state) {
    Engine engine(EngineSettings::Headless());
    std::vector<SceneObject*> objects;
    objects.reserve(10000);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            SceneObject& o = SceneObject::Create("o");
            o.AddComponent<Idle>();
            objects.push_back(&o);
        }
        for (SceneObject* o : objects) Destroy(*o);
        objects.clear();
        engine.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateAndDestroy10kObjects)->Unit(benchmark::kMillisecond);

void BM_Frame10kRunningTimers(benchmark::State& state) {
    Engine engine(EngineSettings::Headless());
    long fired = 0;
    for (int i = 0; i < 10000; ++i) {
        auto& c = SceneObject::Create("t").AddComponent<Idle>();
        // Periods spread over 0.1 s to 1 s, so every frame some fire and most wait.
        c.InvokeRepeating("Check", 0.0f, 0.1f + 0.9f * static_cast<float>(i) / 10000.0f, [&fired] { ++fired; });
    }
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["fired/frame"] =
        benchmark::Counter(static_cast<double>(fired) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Frame10kRunningTimers)->Unit(benchmark::kMicrosecond);

void BM_PreferenceRead(benchmark::State& state) {
    Engine engine(EngineSettings::Headless());
    engine.prefs().SetInt("Cash", 1200);
    for (auto _ : state) benchmark::DoNotOptimize(engine.prefs().GetInt("Cash"));
}
BENCHMARK(BM_PreferenceRead);

// Written to a real file: every write is a durable commit, which is what the game pays.
void BM_PreferenceWrite(benchmark::State& state) {
    std::string dir = "/tmp/ridgeport-bench-XXXXXX";
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary directory");
        return;
    }
    EngineSettings s = EngineSettings::Headless();
    s.prefsPath = dir + "/prefs.db";
    {
        Engine engine(s);
        int v = 0;
        for (auto _ : state) engine.prefs().SetInt("Cash", ++v);
    }
    std::remove((dir + "/prefs.db").c_str());
    std::remove((dir + "/prefs.db-wal").c_str());
    std::remove((dir + "/prefs.db-shm").c_str());
    std::remove(dir.c_str());
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
