#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/CreateAI.h"
#include "ai/DeactivateVehicle.h"
#include "ai/Node.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "core/PoolManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "tests/vehicles/DrivingGround.h"

namespace rp {
namespace {

using test::DrivingGround;

// A pool of plain vehicle-tagged boxes, a placer at `kPlacer`, and a camera there looking north.
struct Placing : DrivingGround {
    static constexpr Vector3 kPlacer{0.0f, 0.5f, -60.0f};

    Placing() {
        LayerIndex::SetUp();
        SceneObject& p = SceneObject::Create("PoolManager");
        p.transform().SetPosition({0, -50, 0});
        pool = &p.AddComponent<PoolManager>();
        pool->spawnVehicles = true;
        pool->vehicleCountToBeSpawned = 8;
        pool->maxActivatableCars = 10;
        pool->vehicleTemplates = {Prefab{"Box car", [](SceneObject& root) {
                                             root.SetTag("Vehicle");
                                             root.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.4f});
                                         }}};
        SceneObject& eye = SceneObject::Create("Main Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition(kPlacer + Vector3{0, 2, 0});
        eye.AddComponent<Camera>();
        SceneObject& o = SceneObject::Create("CreateAI");
        o.transform().SetPosition(kPlacer);
        placer = &o.AddComponent<CreateAI>();
        placer->nodeMask = LayerMask::Of(LayerIndex::TrafficNodeLayer);
        placer->playerSpawned = true;
        Seconds(0.1f);
    }

    // A one-way node at `at` leading north, as a marker the placer finds.
    Node& NodeAt(const std::string& name, const Vector3& at) {
        SceneObject& ahead = SceneObject::Create(name + " ahead");
        ahead.transform().SetPosition(at + Vector3{0, 0, 20});
        ahead.AddComponent<Node>();
        SceneObject& o = SceneObject::Create(name);
        o.SetLayer(LayerIndex::TrafficNodeLayer);
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>().SetIsTrigger(true);
        Node& n = o.AddComponent<Node>();
        n.widthDistance = 0.0f;
        n.nextNode = &ahead;
        return n;
    }

    bool CarAt(const Vector3& at) const {
        for (const auto& v : pool->vehicles) {
            if (v && v->activeSelf() && Vector3::Distance(v->transform().position(), at) < 1.0f) return true;
        }
        return false;
    }

    PoolManager* pool = nullptr;
    CreateAI* placer = nullptr;
};

struct NodeCase {
    const char* name;
    Vector3 offset;  // from the placer
    bool placed;
};
// The camera looks north from the placer; everything but the in-view node stands outside its view.
const NodeCase kNodes[] = {
    {"99.99 m east", {99.99f, 0, 0}, true},
    {"100 m west", {-100.0f, 0, 0}, false},
    {"on the placer", {0.5f, 0, 0}, false},
    {"behind, 58 m", {-50.0f, 0, -30.0f}, true},
    {"in view ahead", {0, 0, 50.0f}, false},
    {"8 m above the road", {40.0f, 8.0f, -30.0f}, false},
    {"20 m from a parked car", {60.0f, 0, -40.0f}, false},
    {"26 m from a parked car", {34.0f, 0, -20.0f}, true},
};

// The city's placer looks for vehicles round a node only on their own layer; the rule is the
// same as with the default search of every layer.
TEST(CreateAI, PlacesOnlyOnNearGroundedNodesOutOfViewWithRoomAround) {
    for (const bool onVehicleLayer : {false, true}) {
        SCOPED_TRACE(onVehicleLayer ? "vehicle layer only" : "every layer");
        Placing p;
        SceneObject& parked = SceneObject::Create("Parked");
        parked.SetTag("Vehicle");
        parked.transform().SetPosition(Placing::kPlacer + Vector3{60.0f, 0, -20.0f});
        parked.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.4f});
        if (onVehicleLayer) {
            parked.SetLayer(LayerIndex::VehicleHitLayer);
            p.placer->vehicleMask = LayerMask::Of(LayerIndex::VehicleHitLayer);
        }
        for (const NodeCase& c : kNodes) p.NodeAt(c.name, Placing::kPlacer + c.offset);
        p.Seconds(0.1f);
        p.placer->Check();
        for (const NodeCase& c : kNodes) {
            // A placed car stands 0.5 above the road under its node.
            const Vector3 spot = Placing::kPlacer + c.offset;
            EXPECT_EQ(p.CarAt({spot.x, 0.5f, spot.z}) || p.CarAt(spot), c.placed) << c.name;
        }
        EXPECT_EQ(p.placer->vehicleTimer, p.placer->InstantiateTime);
    }
}

TEST(CreateAI, WaitsOutItsTimerAndStopsWhenThePoolIsAtItsLimit) {
    Placing p;
    Node& first = p.NodeAt("first", Placing::kPlacer + Vector3{-50.0f, 0, -30.0f});
    p.Seconds(0.1f);
    p.placer->Check();
    ASSERT_TRUE(p.CarAt({-50.0f, 0.5f, -90.0f}));
    p.NodeAt("second", Placing::kPlacer + Vector3{50.0f, 0, -30.0f});
    p.Seconds(0.1f);
    p.placer->Check();  // the timer still runs
    EXPECT_FALSE(p.CarAt({50.0f, 0.5f, -90.0f}));
    p.placer->vehicleTimer = 0.0f;
    p.pool->currentActiveCars = p.pool->maxActivatableCars + 1;
    p.placer->Check();
    EXPECT_FALSE(p.CarAt({50.0f, 0.5f, -90.0f}));
    p.pool->currentActiveCars = p.pool->maxActivatableCars;
    p.placer->Check();
    EXPECT_TRUE(p.CarAt({50.0f, 0.5f, -90.0f}));
    (void)first;
}

// A pass that places nothing starts no wait: the next free node gets its car at the next check,
// not a whole pass later.
TEST(CreateAI, APassThatPlacesNothingLeavesNoWait) {
    Placing p;
    SceneObject& parked = SceneObject::Create("Parked");
    parked.SetTag("Vehicle");
    parked.transform().SetPosition(Placing::kPlacer + Vector3{-50.0f, 0, -40.0f});
    parked.AddComponent<BoxCollider>().SetSize({1.8f, 1.4f, 4.4f});
    p.NodeAt("blocked", Placing::kPlacer + Vector3{-50.0f, 0, -30.0f});
    p.Seconds(0.1f);
    p.placer->Check();
    EXPECT_EQ(p.placer->vehicleTimer, 0.0f);

    const Vector3 free = Placing::kPlacer + Vector3{50.0f, 0, -30.0f};
    p.NodeAt("free", free);
    p.Seconds(0.1f);
    p.placer->Check();
    EXPECT_TRUE(p.CarAt({free.x, 0.5f, free.z}));
    EXPECT_EQ(p.placer->vehicleTimer, p.placer->InstantiateTime);
}

// Each car that goes out counts itself in, so one pass over many free nodes stops at the pool's
// limit (which lets one car past it) instead of emptying the pool.
TEST(CreateAI, OnePassOverManyFreeNodesStopsAtThePoolsLimit) {
    Placing p;
    p.pool->maxActivatableCars = 1;
    for (const auto& v : p.pool->vehicles) v->AddComponent<DeactivateVehicle>();
    const Vector3 spots[] = {{-60.0f, 0, -30.0f}, {60.0f, 0, -30.0f}, {0.0f, 0, -70.0f}, {-60.0f, 0, -75.0f}};
    for (int i = 0; i < 4; ++i) p.NodeAt("free " + std::to_string(i), Placing::kPlacer + spots[i]);
    p.Seconds(0.1f);
    p.placer->Check();
    int out = 0;
    for (const auto& v : p.pool->vehicles) out += v && v->activeSelf() ? 1 : 0;
    EXPECT_EQ(out, p.pool->maxActivatableCars + 1);
}

struct RangeCase {
    float distance;
    bool kept;
};
const RangeCase kRanges[] = {{100.0f, true}, {250.0f, true}, {250.5f, false}};

TEST(DeactivateVehicle, ReturnsACarFartherThanItsClearDistanceAndCountsItOut) {
    for (const RangeCase& c : kRanges) {
        SCOPED_TRACE(c.distance);
        DrivingGround g;
        PoolManager& pool = SceneObject::Create("PoolManager").AddComponent<PoolManager>();
        SceneObject& player = SceneObject::Create("Player");
        GameController::AddPlayer(&player);
        SceneObject& car = SceneObject::Create("Car");
        car.transform().SetPosition({c.distance, 0, 0});
        car.AddComponent<DeactivateVehicle>();
        g.Seconds(0.1f);
        EXPECT_EQ(car.activeSelf(), c.kept);
        EXPECT_EQ(pool.currentActiveCars, c.kept ? 1 : 0);
    }
}

}  // namespace
}  // namespace rp
