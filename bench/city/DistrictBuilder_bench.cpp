#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/support/ResidentMemory.h"
#include "content/city/CityGenerator.h"
#include "content/city/DistrictBuilder.h"
#include "platform/app/Engine.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

namespace rp {
namespace {

// The district of the default city with most buildings.
int BusiestDistrict(const CityLayout& city) {
    int busiest = 0;
    for (int i = 0; i < static_cast<int>(city.districts.size()); ++i) {
        if (city.districts[i].buildings.size() > city.districts[busiest].buildings.size()) busiest = i;
    }
    return busiest;
}

// Loading one district scene of the default city with physics on: building its objects, merging
// its meshes and, through one fixed step, putting its colliders into the physics world; with
// navigation also baking its tiles. Each iteration replaces the previous copy, so unloading is
// included too.
void BM_BuildDistrict(benchmark::State& state) {
    const bool withNavigation = state.range(0) != 0;
    Engine engine(EngineSettings::Headless());
    engine.AddService<PhysicsWorld>();
    NavMeshWorld* nav = withNavigation ? &engine.AddService<NavMeshWorld>() : nullptr;
    const CityLayout city = CityGenerator::Generate({});
    const int busiest = BusiestDistrict(city);
    engine.scenes().Register("District", [&](Scene& s) { BuildDistrict(s, city, busiest); });
    for (auto _ : state) {
        engine.scenes().Load("District");
        engine.RunFrame(engine.settings().fixedDeltaTime);
        // With navigation, until the district's tiles are baked and in the mesh.
        if (nav) {
            engine.RunFrame(engine.settings().fixedDeltaTime);
            nav->WaitForBuild();
        }
    }
    state.counters["buildings"] = static_cast<double>(city.districts[busiest].buildings.size());
    if (nav) state.counters["tiles"] = static_cast<double>(nav->tileCount());
}
BENCHMARK(BM_BuildDistrict)->ArgName("navigation")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

using bench::ResidentMegabytes;

// What the streaming ring costs: every district of the default city loaded one after another
// beside the others, as a driver crossing the city leaves them, with physics and navigation. The
// time is the whole city's; the counters give the resident memory each district adds, on
// average and the most, and the memory with all of them in.
void BM_LoadEveryDistrict(benchmark::State& state) {
    const CityLayout city = CityGenerator::Generate({});
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(EngineSettings::Headless());
        engine->AddService<PhysicsWorld>();
        NavMeshWorld& nav = engine->AddService<NavMeshWorld>();
        engine->scenes().Register("Empty", [](Scene&) {});
        for (int i = 0; i < static_cast<int>(city.districts.size()); ++i)
            engine->scenes().Register(city.districts[static_cast<std::size_t>(i)].name,
                                      [&city, i](Scene& s) { BuildDistrict(s, city, i); });
        engine->scenes().Load("Empty");
        engine->RunFrame(engine->settings().fixedDeltaTime);
        const double before = ResidentMegabytes();
        double most = 0.0;
        double last = before;
        state.ResumeTiming();
        for (const District& d : city.districts) {
            engine->scenes().LoadAsync(d.name, LoadSceneMode::Additive);
            engine->RunFrame(engine->settings().fixedDeltaTime);
            engine->RunFrame(engine->settings().fixedDeltaTime);
            nav.WaitForBuild();
            const double now = ResidentMegabytes();
            most = std::max(most, now - last);
            last = now;
        }
        state.PauseTiming();
        state.counters["districts"] = static_cast<double>(city.districts.size());
        state.counters["rss_per_district_mb"] = (last - before) / static_cast<double>(city.districts.size());
        state.counters["rss_most_one_district_mb"] = most;
        state.counters["rss_whole_city_mb"] = last - before;
        state.counters["tiles"] = static_cast<double>(nav.tileCount());
        engine.reset();
        state.ResumeTiming();
    }
}
// One pass: a second would reuse the memory the first gave back and measure nothing.
BENCHMARK(BM_LoadEveryDistrict)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rp
