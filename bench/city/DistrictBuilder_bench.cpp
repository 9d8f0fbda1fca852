#include <benchmark/benchmark.h>

#include "content/city/CityGenerator.h"
#include "content/city/DistrictBuilder.h"
#include "platform/app/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"

namespace rp {
namespace {

// Loading one district scene of the default city with physics on: building its objects, merging
// its meshes and, through one fixed step, putting its colliders into the physics world. The
// busiest district (the one with most buildings) is measured; each iteration replaces the
// previous copy, so unloading is included too.
void BM_BuildDistrict(benchmark::State& state) {
    EngineSettings settings;
    settings.headless = true;
    settings.prefsPath = ":memory:";
    settings.log.toConsole = false;
    Engine engine(settings);
    engine.AddService<PhysicsWorld>();
    const CityLayout city = CityGenerator::Generate({});
    int busiest = 0;
    for (int i = 0; i < static_cast<int>(city.districts.size()); ++i) {
        if (city.districts[i].buildings.size() > city.districts[busiest].buildings.size()) busiest = i;
    }
    engine.scenes().Register("District", [&](Scene& s) { BuildDistrict(s, city, busiest); });
    for (auto _ : state) {
        engine.scenes().Load("District");
        engine.RunFrame(settings.fixedDeltaTime);
    }
    state.counters["buildings"] = static_cast<double>(city.districts[busiest].buildings.size());
}
BENCHMARK(BM_BuildDistrict)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rp
