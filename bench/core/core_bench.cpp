#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "bench/support/AllocationCounter.h"
#include "core/EventManager.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/scene/Objects.h"
#include "tests/support/TempDir.h"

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

// Times `write` once per iteration and reports the slow tail as well as the mean: one slow write
// is a hitch that the mean hides.
template <class Write>
void TimeWrites(benchmark::State& state, Write write) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));  // no growth inside the timed loop
    int v = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        write(++v);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) { return micros[static_cast<std::size_t>(fraction * (micros.size() - 1))]; };
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["max_us"] = micros.back();
}

// The write the game pays on the main thread, to a real file, with the store's sync thread running.
void BM_PreferenceWrite(benchmark::State& state) {
    test::TempDir folder;
    EngineSettings s = EngineSettings::Headless();
    s.prefsPath = (folder.path() / "prefs.db").string();
    Engine engine(s);
    if (!engine.prefs().savesChanges()) return state.SkipWithError("no preference file");
    TimeWrites(state, [&](int v) { engine.prefs().SetInt("Cash", v); });
}
// Long enough for the sync thread to run several times while writes keep coming.
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// The second peer: main-thread work of a write's length that touches no file. Its slow tail is
// what the scheduler alone costs on this machine, the floor under any write's tail.
void BM_MainThreadWorkOfAWritesLength(benchmark::State& state) {
    TimeWrites(state, [](int) {
        auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(25);
        while (std::chrono::steady_clock::now() < end) {
        }
    });
}
BENCHMARK(BM_MainThreadWorkOfAWritesLength)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// The peer: the same statement on the same kind of file, committed with a full sync before it
// returns, which is what keeping every write through a power cut costs on the writing thread.
void BM_PreferenceWriteSyncedBeforeReturning(benchmark::State& state) {
    test::TempDir folder;
    sqlite3* db = nullptr;
    std::string file = (folder.path() / "prefs.db").string();
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, value) VALUES('Cash', ?1) ON CONFLICT(key) DO UPDATE SET value = "
                           "excluded.value;",
                           -1, &upsert, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return state.SkipWithError("no database");
    }
    TimeWrites(state, [&](int v) {
        sqlite3_bind_int(upsert, 1, v);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    });
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_PreferenceWriteSyncedBeforeReturning)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace
}  // namespace rp
