// Simulated frames of the city's people without rendering: the real pedestrian and gangster
// templates, HumanAI and all, patrol the waypoint groups the crowd benchmark walks, and every
// fourth of them chases the player as he strolls round his block. The peer in the same run is
// the same number of walkers through Detour's crowd alone.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "ai/HumanAI.h"
#include "app/GameServices.h"
#include "bench/support/CityCrowd.h"
#include "content/prefabs/HumanTemplates.h"
#include "core/GameController.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"

namespace rp {
namespace {

using bench::kCrowdDt;

/// Strolls the player round the points of his block's patrol, so chasers keep re-aiming.
class Stroll : public Component {
public:
    // Must be filled before the component does anything, since an empty list makes Update return
    // at once. `next` indexes into it and wraps round at its end.
    std::vector<Vector3> points;
    std::size_t next = 0;
    float speed = 1.5f;
    void Update() override {
        if (points.empty()) return;
        const Vector3 at = transform().position();
        const Vector3 to = points[next] - at;
        const float step = speed * Time::deltaTime();
        // Within one step of the point, he lands exactly on it and turns to the next, so he never
        // overshoots. At 1.5 m/s and a frame of 0.02 s, a step is 0.03 m. This branch also takes a
        // distance of zero, which keeps a zero vector out of normalized() below.
        if (to.magnitude() <= step) {
            transform().SetPosition(points[next]);
            next = (next + 1) % points.size();
        } else {
            transform().SetPosition(at + to.normalized() * step);
        }
    }
};

// Counts along the list of humans found in the world, not along spawn numbers: of 50 found,
// indices 0, 4 and so on to 48 chase, 13 in all.
constexpr int kChaserEvery = 4;
// Counts along spawn numbers: of 50 humans, numbers 0, 10, 20, 30 and 40 are gangsters and the
// other 45 pedestrians.
constexpr int kArmedEvery = 10;

void BM_StreetPeople(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetGameStatics();
    {
        Engine engine(EngineSettings::Headless());
        AddServicesBeforeRenderer(engine);
        NavMeshWorld& nav = *engine.GetService<NavMeshWorld>();
        bench::LoadCity(engine);
        // The navigation mesh has to be ready before the people are created on it.
        nav.WaitForBuild();
        const CityLayout& city = bench::CrowdCity();
        engine.scenes().Register("People", [&](Scene&) {
            SceneObject& player = SceneObject::Create("Player");
            player.SetTag("Player");
            player.transform().SetPosition(city.playerSpawn.position);
            // Nobody may end the run by beating him: the chase goes on for the whole measure.
            Health& health = player.AddComponent<Health>();
            // About 1.07 billion points, far more than the measured frames can use up.
            health.stats.health = 1 << 30;
            health.useHitReaction = false;
            Stroll& stroll = player.AddComponent<Stroll>();
            // He walks the same points as human 0, whose start comes from the same call.
            stroll.points = city.waypointGroups[static_cast<std::size_t>(bench::StartOf(0).group)].points;
            HumanTemplates::AddCrowdObstacle(player);
            GameController::AddPlayer(&player);

            for (int i = 0; i < count; ++i) {
                const bench::Walk walk = bench::StartOf(i);
                const Prefab prefab =
                    i % kArmedEvery == 0 ? HumanTemplates::Gangster(i, nullptr) : HumanTemplates::Pedestrian(i);
                // Each human gets a group object of its own, even where two walks name the same
                // city group, because `waypointsParent` and `waypoints` point at scene objects
                // rather than positions.
                SceneObject& group = SceneObject::Create(fmt::format("Group {}", i));
                for (const Vector3& p : city.waypointGroups[static_cast<std::size_t>(walk.group)].points)
                    SceneObject::Create("Point", &group.transform()).transform().SetPosition(p);
                SceneObject& human = Instantiate(prefab, bench::PointOf(walk));
                HumanAI& ai = *human.GetComponent<HumanAI>();
                ai.waypointsParent = &group;
                for (Transform* child : group.transform().children()) ai.waypoints.push_back(&child->gameObject());
                // The human is created on its walk's point, so it heads for the one after: in a
                // group of four, a start at point 3 gives (3 + 1) % 4 = 0. The group needs at
                // least one point for the modulo.
                ai.currentDestinationIndex = (walk.point + 1) % static_cast<int>(ai.waypoints.size());
            }
        });
        // Additive, so the city loaded above stays in place under the people.
        engine.scenes().LoadAsync("People", LoadSceneMode::Additive);
        // The asynchronous load needs frames to complete, and the search below finds only humans
        // that exist by then.
        for (int i = 0; i < 5; ++i) engine.RunFrame(kCrowdDt);
        std::vector<HumanAI*> humans = engine.world().FindObjectsOfType<HumanAI>();
        for (std::size_t i = 0; i < humans.size(); ++i) {
            if (static_cast<int>(i) % kChaserEvery == 0) humans[i]->SetState(AIState::Chase);
        }
        // Run outside the timed loop, so the patrols and chases are under way before the first
        // measured frame.
        for (int i = 0; i < bench::kCrowdWarmFrames; ++i) engine.RunFrame(kCrowdDt);
        bench::FrameTimes times;
        for (auto _ : state) {
            times.us.clear();
            // Reserved before the frames start, so that storing a time doesn't reallocate halfway
            // through the measure.
            times.us.reserve(bench::kCrowdMeasuredFrames);
            for (int f = 0; f < bench::kCrowdMeasuredFrames; ++f) {
                const auto t0 = std::chrono::steady_clock::now();
                // One benchmark iteration covers the whole batch of frames, so its time is the
                // batch's; the clock readings around this call give the single frames.
                engine.RunFrame(kCrowdDt);
                times.us.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            }
        }
        times.Report(state);
        int chasing = 0, moving = 0;
        for (HumanAI* ai : engine.world().FindObjectsOfType<HumanAI>()) {
            // Each test adds 0 or 1. A chaser that has gone over to Attack still counts.
            chasing += ai->State() == AIState::Chase || ai->State() == AIState::Attack;
            moving += ai->agent && ai->agent->velocity().magnitude() > 0.2f;
        }
        state.counters["humans"] = count;
        state.counters["chasing_or_attacking_at_end"] = chasing;
        state.counters["moving_at_end"] = moving;
    }
    // Comes after the engine's block has closed, so the scene's components are gone before the
    // statics are reset.
    ResetGameStatics();
}
BENCHMARK(BM_StreetPeople)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StreetPeopleRawCrowd(benchmark::State& state) { bench::RunRawCrowd(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_StreetPeopleRawCrowd)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace rp
