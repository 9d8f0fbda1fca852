#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "content/prefabs/VehicleModels.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame, so a frame is the vehicles' whole cost

// A headless engine with physics only: a road of 200 m tiles and `cars` cars in a grid on it,
// each circling at part throttle so its wheels, box and steering all work every step. With
// `wheeled` false the same bodies stand as plain boxes, the peer that shows what the wheels,
// the drivetrain and the effects cost over the bodies themselves.
struct Traffic {
    std::unique_ptr<Engine> engine;

    Traffic(int cars, bool wheeled) : engine(std::make_unique<Engine>(EngineSettings::Headless())) {
        engine->AddService<PhysicsWorld>();
        LayerIndex::SetUp();
        engine->scenes().Register("Road", [cars, wheeled](Scene&) { Lay(cars, wheeled); });
        engine->scenes().Load("Road");
        engine->RunFrame(0.0f);
        for (int i = 0; i < 50; ++i) engine->RunFrame(kFrame);  // settled and under way
    }

    static void Lay(int cars, bool wheeled) {
        for (int x = -2; x < 2; ++x) {
            for (int z = -2; z < 2; ++z) {
                SceneObject& tile = SceneObject::Create("Road");
                tile.SetLayer(LayerIndex::GroundLayer);
                tile.transform().SetPosition({x * 200.0f + 100.0f, -0.5f, z * 200.0f + 100.0f});
                tile.AddComponent<BoxCollider>().SetSize({200, 1, 200});
            }
        }
        for (int i = 0; i < cars; ++i) {
            Vector3 at{static_cast<float>(i % 10) * 30.0f - 135.0f, 0.0f, static_cast<float>(i / 10) * 30.0f - 135.0f};
            if (wheeled) {
                VehicleControl& car = BuildCar(static_cast<CarStyle>(i % 5), CarPaint::kSilver, at, 0.0f);
                car.input = {0.5f, 0.0f, 0.4f, false};
            } else {
                SceneObject& box = SceneObject::Create("Box");
                box.SetLayer(LayerIndex::VehicleHitLayer);
                box.transform().SetPosition(at + Vector3{0, 0.8f, 0});
                box.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.5f});
                box.AddComponent<Rigidbody>().SetMass(1300.0f);
            }
        }
    }
};

void Run(benchmark::State& state, bool wheeled) {
    Traffic traffic(static_cast<int>(state.range(0)), wheeled);
    const auto before = bench::AllocationCount();
    for (auto _ : state) traffic.engine->RunFrame(kFrame);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_CarsDriving(benchmark::State& state) { Run(state, true); }
void BM_PlainBoxesPeer(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_CarsDriving)->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBoxesPeer)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
