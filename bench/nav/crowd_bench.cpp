// Simulated frames of a crowd in the generated city, no rendering: pedestrians patrol their
// waypoint groups and every few seconds turn off towards a farther point, so route searches keep
// coming. Each figure has its peer in the same run: the same walks through Detour's crowd alone.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/CityCrowd.h"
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

using bench::FrameTimes;
using bench::NextOf;
using bench::PointOf;
using bench::StartOf;
using bench::TurnsOff;
using bench::Walk;
constexpr float kDt = bench::kCrowdDt;
constexpr int kWarmFrames = bench::kCrowdWarmFrames;
constexpr int kMeasuredFrames = bench::kCrowdMeasuredFrames;

const CityLayout& City() { return bench::CrowdCity(); }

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
    bench::LoadCity(engine);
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

// The peer: the same walkers on the same mesh through Detour's crowd alone.
void BM_CityCrowdRawDetour(benchmark::State& state) { bench::RunRawCrowd(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_CityCrowdRawDetour)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rp
