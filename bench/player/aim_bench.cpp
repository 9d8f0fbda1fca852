#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "core/GameStatics.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "player/ThirdPersonShooterController.h"
#include "weapons/GunInfo.h"
#include "weapons/PlayerWeapon.h"

namespace rp {
namespace {

constexpr int kHostiles = 50;

// A street fight at its busiest: fifty gangsters coming for the player in a fan from 10 to 40 m
// ahead, every one already on the target list as chasers put themselves there, and the camera
// swinging from one to the next each frame so the aim ray always finds someone.
struct Fight {
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
    ThirdPersonShooterController* shooter = nullptr;
    PlayerWeapon* gun = nullptr;
    std::vector<Quaternion> looks;
    LayerMask mask = LayerMask::Everything();

    Fight() {
        ResetGameStatics();
        engine = std::make_unique<Engine>(EngineSettings::Headless());
        input = &engine->AddService<InputSystem>();
        engine->AddService<PhysicsWorld>();
        Screen::SetSize(1280, 720);
        engine->scenes().Register("Fight", [this](Scene&) { Lay(); });
        engine->scenes().Load("Fight");
        engine->RunFrame(0.0f);
        engine->RunFrame(1.0f / 60.0f);
        // Components of a scene being built wake when it is done; the shooter listens from then.
        EventManager::InvokeOnPickItemEvent(gun);
    }
    ~Fight() {
        engine.reset();
        ResetGameStatics();
    }

    void Lay() {
        SceneObject& ground = SceneObject::Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0.6f, 1.5f, -1.8f});
        camera = &eye.AddComponent<Camera>();

        for (int i = 0; i < kHostiles; ++i) {
            const float angle = (static_cast<float>(i) / (kHostiles - 1) - 0.5f) * 1.2f;
            const float range = 10.0f + 30.0f * static_cast<float>(i % 10) / 9.0f;
            const Vector3 at{std::sin(angle) * range, 0.0f, std::cos(angle) * range};
            SceneObject& body = SceneObject::Create("Gangster");
            body.transform().SetPosition(at);
            BoxCollider& box = body.AddComponent<BoxCollider>();
            box.SetSize({0.6f, 1.8f, 0.6f});
            box.SetCenter({0.0f, 0.9f, 0.0f});
            Health& health = body.AddComponent<Health>();
            health.useHitReaction = false;
            health.stats.health = health.stats.maxHealth = 1 << 30;
            HumanAI& human = body.AddComponent<HumanAI>();
            human.SetState(AIState::Chase);
            ThirdPersonShooterController::AddTarget(&human);
            looks.push_back(Quaternion::LookRotation(at + Vector3{0.0f, 1.2f, 0.0f} - eye.transform().position()));
        }

        SceneObject& player = SceneObject::Create("Player");
        shooter = &player.AddComponent<ThirdPersonShooterController>();
        mask = shooter->aimColliderLayerMask;
        auto info = std::make_shared<GunInfo>();
        info->data.specs.damage = 1;
        gun = &PlayerWeapon::Attach(info, player.transform());
        gun->gameObject().SetActive(true);
    }

    void Look(std::size_t i) { camera->transform().SetRotation(looks[i % looks.size()]); }
};

// The peer: the same ray through the centre of the screen, from the same camera swings.
void BM_BareAimRay(benchmark::State& state) {
    Fight fight;
    std::size_t i = 0;
    for (auto _ : state) {
        fight.Look(i++);
        const Vector3 centre{Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f};
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(fight.camera->ScreenPointToRay(centre), hit,
                                                  ThirdPersonShooterController::kAimRayLength, fight.mask));
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_BareAimRay)->Unit(benchmark::kMicrosecond);

// A frame without the fire button: the aim ray, the lock of whoever it finds, and nothing else.
void BM_AimAndLockFrame(benchmark::State& state) {
    Fight fight;
    std::size_t i = 0;
    for (auto _ : state) {
        fight.Look(i++);
        fight.shooter->Update();
    }
    state.counters["targets"] = static_cast<double>(ThirdPersonShooterController::Targets().size());
}
BENCHMARK(BM_AimAndLockFrame)->Unit(benchmark::kMicrosecond);

// A frame with the fire button held and a gun that fires on every frame: the aim, the lock, the
// shot at the first target and the damage it takes.
void BM_ShootingFrame(benchmark::State& state) {
    Fight fight;
    fight.input->InjectKey(KeyCode::Mouse0, true);
    fight.engine->RunFrame(1.0f / 60.0f);
    std::size_t i = 0;
    for (auto _ : state) {
        fight.Look(i++);
        fight.shooter->Update();
    }
    // Every frame fired: the first target took one point per iteration.
    HumanAI* first = ThirdPersonShooterController::FirstTarget();
    state.counters["shots"] = first ? static_cast<double>((1 << 30) - first->health->stats.health) : 0.0;
}
BENCHMARK(BM_ShootingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
