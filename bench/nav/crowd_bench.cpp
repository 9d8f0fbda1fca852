// Simulated frames of a crowd in the generated city, no rendering: pedestrians patrol their
// waypoint groups and every few seconds turn off towards a farther point, so route searches keep
// coming. Each figure has its peer in the same run: the same walks through Detour's crowd alone.
#include <DetourCrowd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/city/CityGenerator.h"
#include "content/city/DistrictBuilder.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;
constexpr int kMeasuredFrames = 1800;
// Frames between a walker's turns towards a farther point; staggered by walker.
constexpr int kRerouteFrames = 240;

const CityLayout& City() {
    static const CityLayout layout = CityGenerator::Generate(CitySettings{});
    return layout;
}

struct Walk {
    int group = 0;
    int point = 0;
};

// Where walker `i` starts, and the point it heads for next.
Walk StartOf(int i) {
    const auto& groups = City().waypointGroups;
    const int g = static_cast<int>((static_cast<std::size_t>(i) * 7919u) % groups.size());
    const int n = static_cast<int>(groups[static_cast<std::size_t>(g)].points.size());
    return {g, (i * 3) % n};
}

Vector3 PointOf(const Walk& w) {
    const auto& points = City().waypointGroups[static_cast<std::size_t>(w.group)].points;
    return points[static_cast<std::size_t>(w.point) % points.size()];
}

// The next leg: the next patrol point, or on a turn-off the patrol of a block elsewhere in the
// city, often districts away (a long route search).
Walk NextOf(const Walk& w, bool turnOff) {
    const auto& groups = City().waypointGroups;
    if (turnOff) return {static_cast<int>((static_cast<std::size_t>(w.group) * 31u + 17u) % groups.size()), w.point};
    const int n = static_cast<int>(groups[static_cast<std::size_t>(w.group)].points.size());
    return {w.group, (w.point + 1) % n};
}

// Besides its own turns, every 10 s a quarter of the crowd turns off at once (a scare: the route
// searches come in a burst).
bool TurnsOff(int i, long frame) {
    return (frame + i * 17) % kRerouteFrames == 0 || (frame % 600 == 300 && i % 4 == 0);
}

struct FrameTimes {
    std::vector<double> us;
    void Report(benchmark::State& state) const {
        std::vector<double> sorted = us;
        std::sort(sorted.begin(), sorted.end());
        state.counters["median_us"] = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
        state.counters["worst_us"] = sorted.empty() ? 0.0 : sorted.back();
    }
};

/// A pedestrian of the benchmark: walks its legs and tells its animator how fast it goes.
class BenchWalker : public Component {
public:
    int index = 0;
    Walk walk;
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;

    int idleFrames = 0;  ///< frames in a row without moving, though it has somewhere to go
    int longestIdle = 0;

    void Update() override {
        const long frame = Time::frameCount();
        idleFrames = agent->velocity().magnitude() < 0.05f && agent->remainingDistance() > 3.0f ? idleFrames + 1 : 0;
        longestIdle = std::max(longestIdle, idleFrames);
        const bool turnOff = TurnsOff(index, frame);
        if (turnOff || (!agent->pathPending() && agent->remainingDistance() < 1.5f)) {
            walk = NextOf(walk, turnOff);
            agent->SetDestination(PointOf(walk));
        }
        if (animator) animator->SetFloat(HumanoidParam::Speed, agent->velocity().magnitude());
    }
};

/// Without rendering there is no renderer visibility: what the main camera's frustum holds stands
/// in for it.
class FrustumView : public AnimationView {
public:
    explicit FrustumView(const Camera& camera) : camera_(camera) {}
    bool Eye(Vector3& position) override {
        position = camera_.transform().position();
        return true;
    }
    bool Seen(const Animator& a) override {
        const Vector3 p = a.transform().position();
        return camera_.TestBox(Bounds{p + Vector3{0, 0.9f, 0}, {0.8f, 1.8f, 0.8f}});
    }

private:
    const Camera& camera_;
};

void LoadCity(Engine& engine) {
    const CityLayout& layout = City();
    for (std::size_t d = 0; d < layout.districts.size(); ++d) {
        engine.scenes().Register(layout.districts[d].name,
                                 [&layout, d](Scene& scene) { BuildDistrict(scene, layout, static_cast<int>(d)); });
    }
    engine.scenes().Register("Empty", [](Scene&) {});
    engine.scenes().Load("Empty");
    engine.RunFrame(0.0f);
    for (const District& d : layout.districts) engine.scenes().LoadAsync(d.name, LoadSceneMode::Additive);
    for (int i = 0; i < 60; ++i) engine.RunFrame(kDt);
}

// Our crowd: NavMeshAgent walkers; a frame is the whole engine frame. Mode 0 walks without
// animators, 1 gives each a posed rig and animator run every frame, 2 adds the level of detail
// as seen from a street-level camera in the middle of town.
void BM_CityCrowd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    const bool animated = mode >= 1;
    Engine engine(EngineSettings::Headless());
    NavMeshWorld& nav = engine.AddService<NavMeshWorld>();
    AnimationSystem* animation = animated ? &engine.AddService<AnimationSystem>() : nullptr;
    LoadCity(engine);
    nav.WaitForBuild();
    std::shared_ptr<FrustumView> view;
    engine.scenes().Register("Walkers", [&](Scene&) {
        if (mode == 2) {
            SceneObject& cam = SceneObject::Create("Main Camera");
            cam.SetTag("MainCamera");
            cam.transform().SetPosition(City().playerSpawn.position + Vector3{0, 1.7f, 0});
            cam.transform().SetEulerAngles({0, City().playerSpawn.yaw, 0});
            view = std::make_shared<FrustumView>(cam.AddComponent<Camera>());
            animation->SetView(view);
        }
        for (int i = 0; i < count; ++i) {
            SceneObject& o = SceneObject::Create("Walker");
            BenchWalker& w = o.AddComponent<BenchWalker>();
            w.index = i;
            w.walk = StartOf(i);
            o.transform().SetPosition(PointOf(w.walk));
            w.walk = NextOf(w.walk, false);
            w.agent = &o.AddComponent<NavMeshAgent>();
            w.agent->SetSpeed(1.6f);
            if (animated) {
                BuildHumanoidRig(o);
                w.animator = &o.AddComponent<Animator>();
                w.animator->SetController(SharedHumanoidController());
            }
        }
    });
    engine.scenes().LoadAsync("Walkers", LoadSceneMode::Additive);
    for (int i = 0; i < 5; ++i) engine.RunFrame(kDt);
    for (auto* w : engine.world().FindObjectsOfType<BenchWalker>()) w->agent->SetDestination(PointOf(w->walk));
    for (int i = 0; i < kWarmFrames; ++i) engine.RunFrame(kDt);
    FrameTimes times;
    for (auto _ : state) {
        times.us.clear();
        times.us.reserve(kMeasuredFrames);
        for (int f = 0; f < kMeasuredFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            engine.RunFrame(kDt);
            times.us.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    times.Report(state);
    // What game code pays to read an agent's state (the walkers read it every frame, and the
    // service once per agent to move its object).
    const std::vector<BenchWalker*> walkers = engine.world().FindObjectsOfType<BenchWalker>();
    float sink = 0.0f;
    const auto r0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 100; ++k) {
        for (BenchWalker* w : walkers) sink += w->agent->remainingDistance();
    }
    const double readNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - r0).count();
    benchmark::DoNotOptimize(sink);
    state.counters["state_read_ns"] = readNs / (100.0 * static_cast<double>(std::max<std::size_t>(walkers.size(), 1)));
    int moving = 0;
    int longestIdle = 0;
    for (auto* w : engine.world().FindObjectsOfType<BenchWalker>()) {
        moving += w->agent->velocity().magnitude() > 0.2f;
        longestIdle = std::max(longestIdle, w->longestIdle);
    }
    // A walker standing with somewhere to go: waiting for its route, or stuck.
    state.counters["longest_idle_s"] = longestIdle * kDt;
    state.counters["agents"] = count;
    state.counters["mode"] = mode;
    state.counters["moving_at_end"] = moving;
}
BENCHMARK(BM_CityCrowd)->ArgsProduct({{50, 100, 200}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);

// The peer: the same walkers on the same mesh through Detour's crowd alone, each leg handed to
// its own path planning; a frame is one crowd update.
void BM_CityCrowdRawDetour(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine(EngineSettings::Headless());
    NavMeshWorld& nav = engine.AddService<NavMeshWorld>();
    LoadCity(engine);
    nav.WaitForBuild();
    const dtNavMesh* mesh = nav.detourMesh();
    dtCrowd* crowd = dtAllocCrowd();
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
        ids[static_cast<std::size_t>(i)] = crowd->addAgent(nearest, &p);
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
        const auto t0 = std::chrono::steady_clock::now();
        crowd->update(kDt, nullptr);
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    };
    for (int i = 0; i < kWarmFrames; ++i) step();
    FrameTimes times;
    for (auto _ : state) {
        times.us.clear();
        times.us.reserve(kMeasuredFrames);
        for (int f = 0; f < kMeasuredFrames; ++f) times.us.push_back(step());
    }
    times.Report(state);
    state.counters["agents"] = count;
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_CityCrowdRawDetour)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rp
