/*
 * Measures frames of a generated city with cars on its streets, either steered by their traffic
 * drivers or rolling on a fixed input. Building the fixture loads the city, links the way network,
 * places the cars and lets them run for 2 s, all before timing starts. Both variants share the
 * placement and the measuring loop, so the difference between their figures is what the driving
 * adds.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "ai/Node.h"
#include "bench/support/AllocationCounter.h"
#include "content/city/CityGenerator.h"
#include "content/city/DistrictBuilder.h"
#include "content/prefabs/TrafficNetwork.h"
#include "content/prefabs/VehicleModels.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/AIVehicle.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame
constexpr int kCars = 50;
constexpr int kFrames = 1500;  // 30 s of driving

// The whole default city with its way network, and 50 cars spread over its streets in their
// lanes. `driven` gives each its traffic driver; without, the same cars roll at a steady part
// throttle: the vehicle physics alone, the peer that shows what the driving adds.
struct CityTraffic {
    std::unique_ptr<Engine> engine;
    CityLayout city;

    explicit CityTraffic(bool driven)
        : engine(std::make_unique<Engine>(EngineSettings::Headless())), city(CityGenerator::Generate({})) {
        engine->AddService<PhysicsWorld>();
        LayerIndex::SetUp();
        // The callback keeps `this` and reads `city` through it, so the fixture must stay at the
        // address where it was built. The districts are built before the network is wired over
        // them.
        engine->scenes().Register("City", [this](Scene& s) {
            for (int i = 0; i < static_cast<int>(city.districts.size()); ++i) BuildDistrict(s, city, i);
            WireTrafficNetwork(s, city);
        });
        engine->scenes().Load("City");
        engine->RunFrame(0.0f);
        engine->RunFrame(kFrame);  // the nodes link to their junctions
        Place(driven);
        for (int i = 0; i < 100; ++i) engine->RunFrame(kFrame);  // settled and under way
    }

    void Place(bool driven) {
        std::vector<Node*> middle;
        for (Node* n : FindObjectsOfType<Node>()) {
            const std::string& name = n->gameObject().name();
            if (name != "1" && name != "2" && n->nextNode && n->nextNode->GetComponent<Node>()) middle.push_back(n);
        }
        // Spreads the cars evenly over the list: 430 nodes give a step of 8 and use nodes 0, 8, up
        // to 392. With fewer than 50 nodes the division gives 0, so the minimum of 1 keeps the
        // cars from piling onto node 0, and there is one car per node.
        const std::size_t step = std::max<std::size_t>(1, middle.size() / kCars);
        for (int i = 0; i < kCars && static_cast<std::size_t>(i) * step < middle.size(); ++i) {
            Node& from = *middle[static_cast<std::size_t>(i) * step];
            Node& to = *from.nextNode->GetComponent<Node>();
            Vector3 dir = to.transform().position() - from.transform().position();
            dir.y = 0.0f;
            dir = dir.normalized();
            // {dir.z, 0, -dir.x} is the direction turned a quarter sideways: heading along +z with
            // a width of 2 moves the car 2 m towards +x. The yaw follows the same axes, 0 degrees
            // for +z and 90 for +x.
            const Vector3 at = Vector3{from.transform().position().x, 0.0f, from.transform().position().z} +
                               Vector3{dir.z, 0.0f, -dir.x} * from.widthDistance;
            VehicleControl& car =
                BuildCar(static_cast<CarStyle>(i % 5), CarPaint::kSilver, at, std::atan2(dir.x, dir.z) * 57.29578f);
            if (driven) {
                AIVehicle& ai = car.gameObject().AddComponent<AIVehicle>();
                ai.laneOffset = from.widthDistance;
                ai.SetRoute(from, to);
            } else {
                car.input = {0.25f, 0.0f, 0.0f, false};
            }
        }
    }
};

void Run(benchmark::State& state, bool driven) {
    CityTraffic traffic(driven);
    std::vector<double> frames;
    frames.reserve(kFrames);
    // Taken after the warm-up and the reserve, so neither setup nor the growth of `frames` counts
    // as an allocation of the measured frames.
    const auto before = bench::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        traffic.engine->RunFrame(kFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["worst_ms"] = frames.back();
}

void BM_CityTraffic(benchmark::State& state) { Run(state, true); }
void BM_CityCarsPhysicsPeer(benchmark::State& state) { Run(state, false); }

// The fixed count gives both variants the same 30 s of driving and matches the space reserved in
// `Run`.
BENCHMARK(BM_CityTraffic)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityCarsPhysicsPeer)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rp
