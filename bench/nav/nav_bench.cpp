#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/city/CityGenerator.h"
#include "content/city/DistrictBuilder.h"
#include "platform/app/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

// A city block layout: `extent` metres square of ground, 64 m blocks with 12 m streets, each block
// a kerbed pavement with four buildings of mixed heights.
NavGeometry BlockGrid(float extent) {
    NavGeometry g;
    const Matrix4x4 id = Matrix4x4::identity();
    g.AddBox(id, {extent * 0.5f, -0.25f, extent * 0.5f}, {extent, 0.5f, extent});
    const float pitch = 64.0f;
    const float street = 12.0f;
    int n = 0;
    for (float bx = 0; bx + pitch <= extent + 0.1f; bx += pitch) {
        for (float bz = 0; bz + pitch <= extent + 0.1f; bz += pitch) {
            const float side = pitch - street;
            const Vector3 c{bx + pitch * 0.5f, 0.0f, bz + pitch * 0.5f};
            g.AddBox(id, c + Vector3{0, 0.075f, 0}, {side, 0.15f, side});  // pavement
            const float q = side * 0.25f;
            for (int k = 0; k < 4; ++k) {
                const float h = 8.0f + static_cast<float>((n * 7 + k * 3) % 5) * 6.0f;
                const Vector3 bc = c + Vector3{(k & 1) ? q : -q, 0.15f + h * 0.5f, (k & 2) ? q : -q};
                g.AddBox(id, bc, {q * 2.0f - 5.0f, h, q * 2.0f - 5.0f}, NavMeshSettings{}.unreachableTopHeight);
            }
            ++n;
        }
    }
    return g;
}

// Whole 512 m block layout, from handing in the geometry to the last tile in the mesh.
void BM_BuildCityBlock512(benchmark::State& state) {
    const NavGeometry city = BlockGrid(512.0f);
    int tiles = 0;
    for (auto _ : state) {
        Engine engine(EngineSettings::Headless());
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        s.buildThreads = static_cast<int>(state.range(0));
        NavMeshWorld& nav = engine.AddService<NavMeshWorld>(s);
        nav.AddGeometry(city);
        nav.WaitForBuild();
        tiles = nav.tileCount();
    }
    state.counters["tiles"] = tiles;
    state.counters["threads"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_BuildCityBlock512)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the main thread pays while the block builds in the background at 60 frames a second: the
// longest frame, from handing in the geometry to the last finished tile, and how many frames the
// build spans. Windowed play (0) takes tiles as they come; a deterministic run (1) lands each
// frame's batch a fixed number of frames later and waits there for builders it has outpaced.
// Wall time includes the frames' idle rest.
void BM_CityBlockBackgroundFrames(benchmark::State& state) {
    const NavGeometry city = BlockGrid(512.0f);
    EngineSettings es = EngineSettings::Headless();
    es.deterministic = state.range(0) != 0;
    double worstMs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        Engine engine(es);
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        s.buildThreads = 2;
        NavMeshWorld& nav = engine.AddService<NavMeshWorld>(s);
        auto t0 = std::chrono::steady_clock::now();
        nav.AddGeometry(city);
        worstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        frames = 0;
        while (nav.pendingTiles() > 0 || frames == 0) {
            t0 = std::chrono::steady_clock::now();
            engine.RunFrame(1.0f / 60.0f);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstMs = std::max(worstMs, ms);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));  // the rest of a 60 Hz frame
        }
        engine.RunFrame(1.0f / 60.0f);
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["frames"] = frames;
    state.counters["deterministic"] = es.deterministic ? 1 : 0;
}
BENCHMARK(BM_CityBlockBackgroundFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// One frame of the crowd for 100 agents walking between far corners of a 256 m layout.
void BM_CrowdUpdate100(benchmark::State& state) {
    Engine engine(EngineSettings::Headless());
    NavMeshSettings s;
    s.collectSceneGeometry = false;
    NavMeshWorld& nav = engine.AddService<NavMeshWorld>(s);
    nav.AddGeometry(BlockGrid(256.0f));
    nav.WaitForBuild();
    std::vector<NavMeshAgent*> agents;
    engine.scenes().Register("Crowd", [&](Scene&) {
        for (int i = 0; i < 100; ++i) {
            SceneObject& o = SceneObject::Create("Walker");
            o.transform().SetPosition(
                {3.0f + static_cast<float>(i % 10) * 0.9f, 0, 3.0f + static_cast<float>(i / 10) * 0.9f});
            agents.push_back(&o.AddComponent<NavMeshAgent>());
        }
    });
    engine.scenes().Load("Crowd");
    engine.RunFrame(1.0f / 60.0f);
    auto retarget = [&](int round) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const float t = static_cast<float>((i * 37 + static_cast<std::size_t>(round) * 11) % 100) / 100.0f;
            const bool far = ((i + static_cast<std::size_t>(round)) % 2) == 0;
            const Vector3 goal = far ? Vector3{250.0f, 0, 6.0f + 240.0f * t} : Vector3{6.0f + 240.0f * t, 0, 250.0f};
            agents[i]->SetDestination(goal);
        }
    };
    retarget(0);
    int round = 0;
    long frame = 0;
    double worstUs = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        nav.AfterLateUpdate();
        worstUs =
            std::max(worstUs, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        if (++frame % 1200 == 0) retarget(++round);
    }
    state.counters["worst_frame_us"] = worstUs;
    int moving = 0;
    for (NavMeshAgent* a : agents) moving += a->velocity().magnitude() > 0.1f ? 1 : 0;
    state.counters["agents"] = static_cast<double>(agents.size());
    state.counters["moving_at_end"] = moving;
}
BENCHMARK(BM_CrowdUpdate100)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The game's own city: every district loaded through the scene loader, its colliders collected
// and built into tiles; then routes between pedestrian waypoints of far-apart districts, and the
// seconds one pedestrian takes to walk across (-1: it never arrived).
void BM_GeneratedCityFromScenes(benchmark::State& state) {
    CitySettings cs;
    const CityLayout layout = CityGenerator::Generate(cs);
    int tiles = 0;
    int complete = 0;
    int routes = 0;
    double longest = 0.0;
    double walkSeconds = -1.0;
    for (auto _ : state) {
        Engine engine(EngineSettings::Headless());
        NavMeshWorld& nav = engine.AddService<NavMeshWorld>();
        for (std::size_t d = 0; d < layout.districts.size(); ++d) {
            engine.scenes().Register(layout.districts[d].name,
                                     [&layout, d](Scene& scene) { BuildDistrict(scene, layout, static_cast<int>(d)); });
        }
        engine.scenes().Register("Empty", [](Scene&) {});
        engine.scenes().Load("Empty");
        engine.RunFrame(0.0f);
        for (const District& d : layout.districts) engine.scenes().LoadAsync(d.name, LoadSceneMode::Additive);
        for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);
        nav.WaitForBuild();
        tiles = nav.tileCount();

        state.PauseTiming();
        complete = routes = 0;
        const District& first = layout.districts.front();
        const District& last = layout.districts.back();
        for (int a : first.waypointGroups) {
            for (int b : last.waypointGroups) {
                NavMeshPath path;
                const Vector3 from = layout.waypointGroups[static_cast<std::size_t>(a)].points.front();
                const Vector3 to = layout.waypointGroups[static_cast<std::size_t>(b)].points.front();
                ++routes;
                if (NavMesh::CalculatePath(from, to, path) && path.status == NavMeshPathStatus::PathComplete) {
                    ++complete;
                    longest = std::max(longest, static_cast<double>(path.length()));
                }
            }
        }
        // One pedestrian walks the longest of those routes at a jog.
        const Vector3 from =
            layout.waypointGroups[static_cast<std::size_t>(first.waypointGroups.front())].points.front();
        const Vector3 to = layout.waypointGroups[static_cast<std::size_t>(last.waypointGroups.back())].points.front();
        NavMeshAgent* walker = nullptr;
        engine.scenes().Register("Walker", [&](Scene&) {
            SceneObject& o = SceneObject::Create("Walker");
            o.transform().SetPosition(from);
            walker = &o.AddComponent<NavMeshAgent>();
            walker->SetSpeed(5.0f);
            walker->SetStoppingDistance(1.0f);
        });
        engine.scenes().LoadAsync("Walker", LoadSceneMode::Additive);
        for (int i = 0; i < 5 && !walker; ++i) engine.RunFrame(1.0f / 60.0f);
        walkSeconds = -1.0;
        if (walker && walker->SetDestination(to)) {
            for (int f = 0; f < 60 * 400; ++f) {
                engine.RunFrame(1.0f / 60.0f);
                if (Vector3::Distance(walker->transform().position(), to) < 2.5f) {
                    walkSeconds = f / 60.0;
                    break;
                }
            }
        }
        state.ResumeTiming();
    }
    state.counters["walk_s"] = walkSeconds;
    state.counters["districts"] = static_cast<double>(layout.districts.size());
    state.counters["tiles"] = tiles;
    state.counters["routes"] = routes;
    state.counters["complete_routes"] = complete;
    state.counters["longest_route_m"] = longest;
}
BENCHMARK(BM_GeneratedCityFromScenes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rp
