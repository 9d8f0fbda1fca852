// The cost of one shot of each kind of gun, with its peers measured in the same run:
//   - a player's shot at a locked target (no cast: the lock is the aim) against the bare
//     TakeDamage it ends in;
//   - an AI's shot, whose line is cast through a small street scene, against the bare Linecast.
// The trace is closed, as in play. Every fifth shot a frame runs outside the timing, so the hit
// effects go back to their pool and the hurt reactions finish, as they would between shots in play.

#include <limits>
#include <memory>

#include <benchmark/benchmark.h>

#include "ai/HumanAI.h"
#include "core/PoolManager.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "weapons/AIWeapon.h"
#include "weapons/GunInfo.h"
#include "weapons/PlayerWeapon.h"

namespace rp {
namespace {

constexpr int kShotsBetweenFrames = 5;  // the pools' size
constexpr float kFrameSeconds = 0.6f;   // past every effect's and reaction's real-time wait
constexpr int kCharacterLayer = 8;

// A street: ground, a row of parked cars, a shooter at one end and a human at the other.
struct Street {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineSettings::Headless());
    std::shared_ptr<GunInfo> gun = std::make_shared<GunInfo>();
    PlayerWeapon* player = nullptr;
    AIWeapon* ai = nullptr;
    Health* victim = nullptr;
    Transform* chest = nullptr;
    Vector3 muzzle;
    int shots = 0;

    Street() {
        engine->AddService<PhysicsWorld>();
        engine->scenes().Register("Street", [this](Scene&) { Lay(); });
        engine->scenes().Load("Street");
        engine->RunFrame(0.0f);
        engine->RunFrame(0.02f);
    }

    void Lay() {
        gun->data.specs.damage = 20;
        gun->data.specs.fireRate = 0.1f;
        PoolManager& pools = SceneObject::Create("PoolManager").AddComponent<PoolManager>();
        pools.bloodHitEffectTemplate = {"Blood", [](SceneObject& root) { root.SetActive(false); }};
        pools.genericHitEffectTemplate = {"Impact", [](SceneObject& root) { root.SetActive(false); }};

        SceneObject& ground = SceneObject::Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 1, 200});
        for (int i = 0; i < 20; ++i) {
            SceneObject& car = SceneObject::Create("Car");
            car.transform().SetPosition({4.0f, 0.7f, static_cast<float>(i) * 5.0f - 40.0f});
            car.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.2f});
        }

        SceneObject& body = SceneObject::Create("Thug");
        body.SetLayer(kCharacterLayer);
        body.transform().SetPosition({0, 0.9f, 30});
        body.AddComponent<BoxCollider>().SetSize({0.6f, 1.8f, 0.4f});
        SceneObject& chestPoint = SceneObject::Create("Chest", &body.transform());
        chestPoint.transform().SetLocalPosition({0, 0.5f, 0});
        victim = &body.AddComponent<Health>();
        victim->hitPoint = &chestPoint;
        // Enough hit points that no run of the benchmark kills him.
        victim->stats.health = victim->stats.maxHealth = std::numeric_limits<std::int32_t>::max();
        body.AddComponent<HumanAI>();
        chest = &chestPoint.transform();

        SceneObject& hand = SceneObject::Create("RightHand");
        player = &PlayerWeapon::Attach(gun, hand.transform());
        player->gameObject().SetActive(true);

        SceneObject& gangster = SceneObject::Create("Gangster");
        ai = &gangster.AddComponent<AIWeapon>();
        ai->gunInfo = gun;
        SceneObject& point = SceneObject::Create("Muzzle", &gangster.transform());
        point.transform().SetLocalPosition({0, 1.4f, 0.5f});
        ai->bulletSpawnPoint = &point;
        muzzle = point.transform().position();
    }

    // Lets a frame pass, untimed, after every few shots.
    void Between(benchmark::State& state) {
        if (++shots % kShotsBetweenFrames != 0) return;
        state.PauseTiming();
        engine->RunFrame(kFrameSeconds);
        state.ResumeTiming();
    }
};

void BM_PlayerShotAtLockedTarget(benchmark::State& state) {
    Street street;
    for (auto _ : state) {
        street.player->tempFirerate = 0.0f;
        street.player->Shoot(RaycastHit{}, street.chest);
        street.Between(state);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerShotAtLockedTarget);

void BM_TakeDamageAlone(benchmark::State& state) {
    Street street;
    for (auto _ : state) {
        street.victim->TakeDamage(&street.player->gameObject(), 20);
        street.Between(state);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TakeDamageAlone);

void BM_AIShotWithItsLine(benchmark::State& state) {
    Street street;
    for (auto _ : state) {
        street.ai->tempFirerate = 0.0f;
        street.ai->Shoot(RaycastHit{}, street.chest);
        street.Between(state);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AIShotWithItsLine);

void BM_LinecastAlone(benchmark::State& state) {
    Street street;
    const Vector3 to = street.chest->position();
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Linecast(street.muzzle, to, hit));
        street.Between(state);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinecastAlone);

}  // namespace
}  // namespace rp
