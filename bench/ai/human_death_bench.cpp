#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "ai/AIShootingSystem.h"
#include "ai/HumanAI.h"
#include "bench/support/AllocationCounter.h"
#include "core/Effect.h"
#include "core/GameController.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"

namespace rp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A square of street with `count` pooled humans patrolling two-point groups, the player at its
/// centre, and drops (a cash note and a blood pool) for every death.
class Street {
public:
    explicit Street(int count) {
        ResetGameStatics();
        engine_ = std::make_unique<Engine>(EngineSettings::Headless());
        engine_->AddService<PhysicsWorld>();
        NavMeshSettings nav;
        nav.collectSceneGeometry = false;
        NavMeshWorld& mesh = engine_->AddService<NavMeshWorld>(nav);
        NavGeometry g;
        g.AddBox(Matrix4x4::identity(), {100, -0.25f, 100}, {200, 0.5f, 200});
        mesh.AddGeometry(std::move(g));
        mesh.WaitForBuild();
        engine_->scenes().Register("Street", [](Scene&) {});
        engine_->scenes().Load("Street");
        engine_->RunFrame(0.0f);

        SceneObject& player = SceneObject::Create("Player");
        player.transform().SetPosition({100, 0, 100});
        player.AddComponent<Health>();
        GameController::AddPlayer(&player);
        const Prefab drop{"Drop", [](SceneObject& root) { root.AddComponent<Effect>(); }};
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            const Vector3 at{60.0f + 4.0f * static_cast<float>(i % side), 0,
                             60.0f + 4.0f * static_cast<float>(i / side)};
            SceneObject& group = SceneObject::Create("Waypoints");
            SceneObject::Create("A", &group.transform()).transform().SetPosition(at);
            SceneObject::Create("B", &group.transform()).transform().SetPosition(at + Vector3{0, 0, 2});
            spawnPoints_.push_back(group.transform().GetChild(0));
            SceneObject& h = SceneObject::Create(fmt::format("Human{}", i));
            h.SetActive(false);
            h.transform().SetPosition(at);
            h.AddComponent<BoxCollider>().SetSize({0.6f, 2, 0.6f});
            h.AddComponent<NavMeshAgent>();
            h.AddComponent<Health>().useHitReaction = false;
            h.AddComponent<AIShootingSystem>();
            HumanAI& ai = h.AddComponent<HumanAI>();
            ai.dollarTemplate = drop;
            ai.bloodGrowingEffectTemplate = drop;
            humans_.push_back(&ai);
        }
    }
    ~Street() {
        engine_.reset();
        ResetGameStatics();
    }

    /// As the population brings them out: enable, revive at a spawn point, activate, patrol.
    void ReviveAll() {
        for (std::size_t i = 0; i < humans_.size(); ++i) {
            HumanAI& ai = *humans_[i];
            ai.SetEnabled(true);
            ai.Revive(*spawnPoints_[i]);
            ai.gameObject().SetActive(true);
            ai.SetState(AIState::Patroll);
            ai.canBeDisabled = true;
            ai.PickChildWaypoints();
        }
    }
    void KillAll() {
        for (HumanAI* ai : humans_) ai->health->TakeDamage(nullptr, 1000);
    }
    void Step() { engine_->RunFrame(kFrame); }
    int count() const { return static_cast<int>(humans_.size()); }

private:
    std::unique_ptr<Engine> engine_;
    std::vector<HumanAI*> humans_;
    std::vector<Transform*> spawnPoints_;
};

// One cycle of a crowd's life: all revived, a second of patrol, all killed in one frame, then the
// six seconds in which the bodies lie, go back to the pool and their drops remain. The counters
// are heap allocations: those of the frame of the deaths per human, and the most and the mean of
// any single frame after it.
void BM_DeathOfACrowd(benchmark::State& state) {
    Street street(static_cast<int>(state.range(0)));
    // The first cycle fills what grows once (listener lists, timer tables, the crowd's slots).
    street.ReviveAll();
    for (int f = 0; f < 60; ++f) street.Step();
    street.KillAll();
    for (int f = 0; f < 400; ++f) street.Step();

    long deathFrame = 0;
    long worstAfter = 0;
    long totalAfter = 0;
    long framesAfter = 0;
    for (auto _ : state) {
        street.ReviveAll();
        for (int f = 0; f < 60; ++f) street.Step();
        const long before = bench::AllocationCount();
        street.KillAll();
        street.Step();
        deathFrame = bench::AllocationCount() - before;
        for (int f = 0; f < 360; ++f) {
            const long at = bench::AllocationCount();
            street.Step();
            const long made = bench::AllocationCount() - at;
            worstAfter = std::max(worstAfter, made);
            totalAfter += made;
            ++framesAfter;
        }
    }
    state.counters["death_frame_allocs_per_human"] = static_cast<double>(deathFrame) / street.count();
    state.counters["after_worst_frame_allocs"] = static_cast<double>(worstAfter);
    state.counters["after_mean_frame_allocs"] = static_cast<double>(totalAfter) / static_cast<double>(framesAfter);
}
BENCHMARK(BM_DeathOfACrowd)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace rp
