/*
 * Times single physics steps over a synthetic city and reports heap allocations per step beside
 * the time. SteppedCity builds a headless engine, lays the ground and buildings through a
 * registered scene, and can add a grid of trigger volumes. The benchmarks call FixedStep directly
 * rather than running whole engine frames, so the timed loops hold the physics step and, in the
 * second benchmark, the kinematic moves that feed it. Both run untimed steps first and read the
 * allocation counter only after them, which keeps setup out of the per-step figure.
 */
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "core/LayerIndex.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

// Streaming volumes sit where the gameplay scene puts them.
constexpr int kStreamingLayer = LayerIndex::StreamingVolumeLayer;
constexpr float kStep = 0.02f;

// A headless engine with a physics world, `buildings` boxes on a 20 m grid on one ground slab.
struct SteppedCity {
    // Owns the engine; the physics pointer below is borrowed from it and must not outlive it.
    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    // Half the side of the square of lots, in metres: 2,000 buildings need 45 lots a side, so 450.
    float halfWidth = 0.0f;

    explicit SteppedCity(int buildings) : engine(std::make_unique<Engine>(EngineSettings::Headless())) {
        physics = &engine->AddService<PhysicsWorld>();
        LayerIndex::SetUp();
        const int perSide = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(buildings))));
        // Has to be set before the scene loads, because Lay reads it for the slab and the building
        // positions.
        halfWidth = static_cast<float>(perSide) * 10.0f;
        // The callback captures this, so the object must stay where it was constructed.
        engine->scenes().Register("City", [this, buildings, perSide](Scene&) { Lay(buildings, perSide); });
        engine->scenes().Load("City");
        engine->RunFrame(0.0f);
    }

    void Lay(int buildings, int perSide) const {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> height(8.0f, 40.0f), width(7.0f, 11.0f);
        SceneObject& ground = SceneObject::Create("ground");
        ground.SetLayer(LayerIndex::GroundLayer);
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({halfWidth * 2.0f + 40.0f, 1, halfWidth * 2.0f + 40.0f});
        int made = 0;
        // The square is rarely filled: 2,000 buildings on 45 x 45 lots stop the loops 25 lots
        // short, in the last gx row.
        for (int gx = 0; gx < perSide && made < buildings; ++gx) {
            for (int gz = 0; gz < perSide && made < buildings; ++gz, ++made) {
                float h = height(rng);
                SceneObject& b = SceneObject::Create("building");
                b.SetLayer(LayerIndex::GroundLayer);
                // The extra 10 m is half a lot and centres the grid on the origin: with 45 a side,
                // positions run from -440 to 440.
                b.transform().SetPosition({static_cast<float>(gx) * 20.0f - halfWidth + 10.0f, h * 0.5f,
                                           static_cast<float>(gz) * 20.0f - halfWidth + 10.0f});
                b.AddComponent<BoxCollider>().SetSize({width(rng), h, width(rng)});
            }
        }
    }

    // A 4 x 4 grid of district volumes over the whole city, each a trigger the way the gameplay
    // scene builds them, with a listening component like the district streamer.
    void AddStreamingVolumes(int count) const {
        struct Listener : Component {
            int heard = 0;
            void OnTriggerEnter(Collider&) override { ++heard; }
            void OnTriggerExit(Collider&) override { ++heard; }
        };
        // The count should be a perfect square. 16 gives 4 a side and 225 m volumes in a 900 m
        // city, while 10 would round to 3 a side and put the tenth outside. Zero adds nothing, as
        // the loop never runs.
        const int perSide = static_cast<int>(std::lround(std::sqrt(static_cast<float>(count))));
        const float size = halfWidth * 2.0f / static_cast<float>(perSide);
        for (int i = 0; i < count; ++i) {
            SceneObject& v = SceneObject::Create("Streaming");
            v.SetLayer(kStreamingLayer);
            v.transform().SetPosition({(static_cast<float>(i % perSide) + 0.5f) * size - halfWidth, 20.0f,
                                       (static_cast<float>(i / perSide) + 0.5f) * size - halfWidth});
            auto& box = v.AddComponent<BoxCollider>();
            box.SetSize({size, 40.0f, size});
            box.SetIsTrigger(true);
            v.AddComponent<Listener>();
        }
    }
};

// With nothing moving, a step should cost the same however much scenery stands around.
void BM_WorldStepStaticScenery(benchmark::State& state) {
    SteppedCity city(static_cast<int>(state.range(0)));
    for (int i = 0; i < 10; ++i) city.physics->FixedStep(kStep);
    long before = bench::AllocationCount();
    for (auto _ : state) city.physics->FixedStep(kStep);
    state.counters["allocs/step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WorldStepStaticScenery)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Pedestrians and props (layer 0) or cars (the vehicle layer) going round circles through 2,000
// buildings, moved kinematically every step, with and without the district streaming volumes.
void BM_WorldStepMovers(benchmark::State& state) {
    const int movers = static_cast<int>(state.range(0));
    SteppedCity city(2000);
    city.AddStreamingVolumes(static_cast<int>(state.range(1)));
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-city.halfWidth * 0.9f, city.halfWidth * 0.9f), phase(0.0f, 6.28f);
    struct Walker {
        Rigidbody* body;
        Vector3 centre;
        float phase;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < movers; ++i) {
        SceneObject& o = SceneObject::Create("mover");
        o.SetLayer(static_cast<int>(state.range(2)));
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0, 0.9f, 0});
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        // Braced initialisers evaluate left to right, so the draws come in a fixed order: x, z,
        // then phase.
        walkers.push_back({&rb, {across(rng), 0.0f, across(rng)}, phase(rng)});
        o.transform().SetPosition(walkers.back().centre);
    }
    float t = 0.0f;
    auto step = [&] {
        t += kStep;
        for (const Walker& w : walkers) {
            // A quarter radian per second on a 6 m radius is 1.5 m/s, or about 3 cm a step.
            float a = w.phase + t * 0.25f;
            w.body->MovePosition(w.centre + Vector3{std::cos(a) * 6.0f, 0.0f, std::sin(a) * 6.0f});
        }
        city.physics->FixedStep(kStep);
    };
    // Past the first enters, into the steady state of stays.
    for (int i = 0; i < 20; ++i) step();
    long before = bench::AllocationCount();
    for (auto _ : state) step();
    state.counters["allocs/step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
// Arguments are movers, streaming volumes and the movers' layer.
BENCHMARK(BM_WorldStepMovers)
    ->Args({250, 0, 0})
    ->Args({250, 16, 0})
    ->Args({250, 16, LayerIndex::VehicleHitLayer})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
