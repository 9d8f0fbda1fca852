#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace rp
