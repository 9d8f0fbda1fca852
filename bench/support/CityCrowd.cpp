/*
 * Generates one city, derives repeatable walks over its waypoint groups from a walker's number and
 * the frame, and times a Detour crowd following them. The layout is shared by the walk functions
 * and the district builders, so goals and streets come from the same city. The raw run adds the
 * navigation service, streams the districts in, waits for the mesh and then places its agents.
 * After a warm-up it times the crowd updates and reports their median and worst.
 */
#include "bench/support/CityCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>

#include "content/city/CityGenerator.h"
#include "content/city/DistrictBuilder.h"
#include "platform/app/Engine.h"
#include "platform/nav/NavMeshWorld.h"

namespace rp::bench {

const CityLayout& CrowdCity() {
    static const CityLayout layout = CityGenerator::Generate(CitySettings{});
    return layout;
}

// The multiplier scatters neighbouring walkers over the groups: with 100 groups, walkers 1 and 2
// start in groups 19 and 38. Both remainders need a non-empty divisor, so the city must have
// groups and the chosen group points.
Walk StartOf(int i) {
    const auto& groups = CrowdCity().waypointGroups;
    const int g = static_cast<int>((static_cast<std::size_t>(i) * 7919u) % groups.size());
    const int n = static_cast<int>(groups[static_cast<std::size_t>(g)].points.size());
    return {g, (i * 3) % n};
}

// The index wraps because a turn-off carries the point number into a group that may be shorter:
// point 5 in a group of 4 reads point 1.
Vector3 PointOf(const Walk& w) {
    const auto& points = CrowdCity().waypointGroups[static_cast<std::size_t>(w.group)].points;
    return points[static_cast<std::size_t>(w.point) % points.size()];
}

Walk NextOf(const Walk& w, bool turnOff) {
    const auto& groups = CrowdCity().waypointGroups;
    if (turnOff) return {static_cast<int>((static_cast<std::size_t>(w.group) * 31u + 17u) % groups.size()), w.point};
    const int n = static_cast<int>(groups[static_cast<std::size_t>(w.group)].points.size());
    return {w.group, (w.point + 1) % n};
}

// Walker 0 turns at frames 240, 480 and so on, walker 1 at 223 and 463, as 223 + 17 = 240. The
// burst comes at frames 300, 900 and 1500 for walkers whose number divides by 4.
bool TurnsOff(int i, long frame) {
    return (frame + i * 17) % kRerouteFrames == 0 || (frame % 600 == 300 && i % 4 == 0);
}

void FrameTimes::Report(benchmark::State& state) const {
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    state.counters["worst_us"] = sorted.empty() ? 0.0 : sorted.back();
}

void LoadCity(Engine& engine) {
    const CityLayout& layout = CrowdCity();
    for (std::size_t d = 0; d < layout.districts.size(); ++d) {
        engine.scenes().Register(layout.districts[d].name,
                                 [&layout, d](Scene& scene) { BuildDistrict(scene, layout, static_cast<int>(d)); });
    }
    engine.scenes().Register("Empty", [](Scene&) {});
    // A bare scene goes in first; the districts are then added beside it instead of replacing one
    // another.
    engine.scenes().Load("Empty");
    engine.RunFrame(0.0f);
    for (const District& d : layout.districts) engine.scenes().LoadAsync(d.name, LoadSceneMode::Additive);
    for (int i = 0; i < 60; ++i) engine.RunFrame(kCrowdDt);
}

void RunRawCrowd(benchmark::State& state, int count) {
    Engine engine(EngineSettings::Headless());
    NavMeshWorld& nav = engine.AddService<NavMeshWorld>();
    LoadCity(engine);
    nav.WaitForBuild();
    const dtNavMesh* mesh = nav.detourMesh();
    dtCrowd* crowd = dtAllocCrowd();
    // Room for 256 agents of up to 2 m radius. Detour takes a non-const mesh, hence the cast, and
    // freeing a null crowd does nothing.
    if (!mesh || !crowd || !crowd->init(256, 2.0f, const_cast<dtNavMesh*>(mesh))) {
        dtFreeCrowd(crowd);
        state.SkipWithError("no crowd");
        return;
    }
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &oa);
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 1.8f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 1.6f;
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const float ext[3] = {1.0f, 2.0f, 1.0f};
    const dtNavMeshQuery* q = crowd->getNavMeshQuery();
    const dtQueryFilter* filter = crowd->getFilter(0);
    // Snaps the goal to the mesh within 1 m sideways and 2 m vertically. If no polygon is found,
    // no request is made and the agent keeps its earlier target.
    auto request = [&](int idx, const Vector3& goal) {
        float nearest[3];
        dtPolyRef ref = 0;
        q->findNearestPoly(&goal.x, ext, filter, &ref, nearest);
        if (ref) crowd->requestMoveTarget(idx, ref, nearest);
    };
    std::vector<Walk> walks(static_cast<std::size_t>(count));
    std::vector<int> ids(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        Walk w = StartOf(i);
        Vector3 start = PointOf(w);
        float nearest[3];
        dtPolyRef ref = 0;
        q->findNearestPoly(&start.x, ext, filter, &ref, nearest);
        // Detour returns -1 when the crowd is full; such walkers stay in the list and `step`
        // passes over them.
        ids[static_cast<std::size_t>(i)] = crowd->addAgent(nearest, &p);
        // `walks` holds the point being walked to, not the one stood on.
        walks[static_cast<std::size_t>(i)] = NextOf(w, false);
        if (ids[static_cast<std::size_t>(i)] >= 0) request(ids[static_cast<std::size_t>(i)], PointOf(NextOf(w, false)));
    }
    long frame = 0;
    auto step = [&]() {
        ++frame;
        for (int i = 0; i < count; ++i) {
            const int id = ids[static_cast<std::size_t>(i)];
            if (id < 0) continue;
            const dtCrowdAgent* ag = crowd->getAgent(id);
            Walk& w = walks[static_cast<std::size_t>(i)];
            const Vector3 at{ag->npos[0], ag->npos[1], ag->npos[2]};
            const bool turnOff = TurnsOff(i, frame);
            if (turnOff || Vector3::Distance(at, PointOf(w)) < 1.5f) {
                w = NextOf(w, turnOff);
                request(id, PointOf(w));
            }
        }
        // The clock covers the crowd update alone, leaving out the choice of goals above.
        const auto t0 = std::chrono::steady_clock::now();
        crowd->update(kCrowdDt, nullptr);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    for (int i = 0; i < kCrowdWarmFrames; ++i) step();
    FrameTimes times;
    for (auto _ : state) {
        times.us.clear();
        times.us.reserve(kCrowdMeasuredFrames);
        for (int f = 0; f < kCrowdMeasuredFrames; ++f) times.us.push_back(step());
    }
    times.Report(state);
    dtFreeCrowd(crowd);
}

}  // namespace rp::bench
