#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

constexpr int kBuildings = 2000;
constexpr float kRayLength = 100.0f;
constexpr std::size_t kRays = 4096;

// A city-like block grid: 2,000 buildings of 8-40 m on 12 m lots with 8 m streets, on one ground
// slab, about 900 m across. The same seed lays the same city every run.
struct City {
    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    std::vector<Ray> rays;
    CharacterController* walker = nullptr;

    City() : engine(std::make_unique<Engine>(EngineSettings::Headless())) {
        physics = &engine->AddService<PhysicsWorld>();
        engine->scenes().Register("City", [this](Scene&) { Lay(); });
        engine->scenes().Load("City");
        engine->RunFrame(0.0f);
        engine->RunFrame(0.02f);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-450.0f, 450.0f), turn(0.0f, 6.2831853f), tilt(-0.1f, 0.1f);
        for (std::size_t i = 0; i < kRays; ++i) {
            float a = turn(rng);
            rays.emplace_back(Vector3{across(rng), 1.5f, across(rng)}, Vector3{std::sin(a), tilt(rng), std::cos(a)});
        }
    }

    void Lay() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> height(8.0f, 40.0f), width(7.0f, 11.0f);
        SceneObject& ground = SceneObject::Create("ground");
        ground.SetLayer(9);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({1000, 1, 1000});
        const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBuildings))));
        const float pitch = 20.0f;
        int made = 0;
        for (int gx = 0; gx < perSide && made < kBuildings; ++gx) {
            for (int gz = 0; gz < perSide && made < kBuildings; ++gz, ++made) {
                float h = height(rng);
                SceneObject& b = SceneObject::Create("building");
                b.transform().SetPosition({(static_cast<float>(gx) - perSide * 0.5f) * pitch, h * 0.5f,
                                           (static_cast<float>(gz) - perSide * 0.5f) * pitch});
                b.AddComponent<BoxCollider>().SetSize({width(rng), h, width(rng)});
            }
        }
        SceneObject& w = SceneObject::Create("walker");
        w.transform().SetPosition({4, 0.05f, 4});  // in a street
        walker = &w.AddComponent<CharacterController>();
        walker->SetRadius(0.3f);
        walker->SetHeight(1.8f);
        walker->SetCenter({0, 0.9f, 0});
    }

    static City& Get() {
        static City city;
        return city;
    }
};

// Our closest-hit ray: layer mask, trigger choice, collider lookup and the hit record included.
void OurRay(const Ray& ray, int& hits) {
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, kRayLength)) ++hits;
}

// The same ray straight into Bullet with its stock closest-hit callback.
void BareRay(btCollisionWorld& world, const Ray& ray, int& hits) {
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + ray.direction * kRayLength);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    if (callback.hasHit()) ++hits;
}

void BM_RaycastQueryLayer(benchmark::State& state) {
    City& city = City::Get();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        OurRay(city.rays[i++ % kRays], hits);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastQueryLayer);

void BM_RaycastBareBullet(benchmark::State& state) {
    City& city = City::Get();
    btCollisionWorld& world = city.physics->scene().world();
    std::size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        BareRay(world, city.rays[i++ % kRays], hits);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBareBullet);

// Both kinds over the same rays in alternating batches, so the ratio is free of drift between
// two separately timed runs.
void BM_RaycastLayerOverBareRatio(benchmark::State& state) {
    City& city = City::Get();
    btCollisionWorld& world = city.physics->scene().world();
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, bare{};
    int hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (const Ray& r : city.rays) BareRay(world, r, hits);
        auto t1 = Clock::now();
        for (const Ray& r : city.rays) OurRay(r, hits);
        auto t2 = Clock::now();
        bare += t1 - t0;
        ours += t2 - t1;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * kRays));
    state.counters["ratio"] = std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(bare).count();
}
BENCHMARK(BM_RaycastLayerOverBareRatio)->Unit(benchmark::kMillisecond);

// A character walking the streets at 6 m/s in 60 Hz moves, turning when a wall stops it.
void BM_CharacterControllerMove(benchmark::State& state) {
    City& city = City::Get();
    CharacterController& cc = *city.walker;
    Vector3 heading{1, 0, 0};
    float fall = 0.0f;
    for (auto _ : state) {
        fall = cc.isGrounded() ? -2.0f : fall - 15.0f / 60.0f;
        std::uint32_t flags = cc.Move(heading * (6.0f / 60.0f) + Vector3{0, fall / 60.0f, 0});
        if (flags & kCollidedSides) heading = Vector3{-heading.z, 0, heading.x};
        benchmark::DoNotOptimize(flags);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CharacterControllerMove);

// One 50 Hz world step of the city with nothing moving: the floor cost of the service.
void BM_WorldStepStaticCity(benchmark::State& state) {
    City& city = City::Get();
    for (auto _ : state) city.physics->FixedStep(0.02f);
}
BENCHMARK(BM_WorldStepStaticCity)->Unit(benchmark::kMicrosecond);

// A district's worth of buildings switched on, built into the world at the next step, then
// destroyed again: what streaming a district in and out costs the physics service.
void BM_StreamDistrictOfBoxes(benchmark::State& state) {
    City& city = City::Get();
    const int count = static_cast<int>(state.range(0));
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        made.clear();
        for (int i = 0; i < count; ++i) {
            SceneObject& b = SceneObject::Create("district building");
            b.transform().SetPosition(
                {static_cast<float>(i % 25) * 20.0f + 10.0f, 10.0f, static_cast<float>(i / 25) * 20.0f + 10.0f});
            b.AddComponent<BoxCollider>().SetSize({9, 20, 9});
            made.push_back(&b);
        }
        city.engine->RunFrame(0.02f);
        for (SceneObject* b : made) Destroy(*b);
        city.engine->RunFrame(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StreamDistrictOfBoxes)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rp
