/*
 * Checks that a parked car follows the streaming of the district it stands in. The fixture
 * registers a district scene holding nothing but ground, then builds a city whose ParkedVehicles
 * component is given a group of cars and the rectangle of that district. The test loads, unloads
 * and reloads the district, letting a simulated second pass after each request before it looks at
 * the cars. Whether a car is active tells if it is in play, and its height tells if it ever fell.
 */
#include <gtest/gtest.h>

#include "content/prefabs/ParkedVehicles.h"
#include "core/GameController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// One district, "North", whose scene is a slab of ground; a parked car on it and a driven car
// parked beside it.
struct ParkedOnADistrict {
    ParkedOnADistrict() {
        // The slab is 1 high and centred at y = -0.5, so its top lies at y = 0. A car box 1 high
        // and centred at y = 0.5 therefore starts just touching it, which is why 0.5 is the height
        // expected throughout.
        world.engine().scenes().Register("North", [](Scene&) {
            SceneObject& ground = SceneObject::Create("Ground");
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
        });
        world.Build("City", [&](Scene&) {
            SceneObject& placer = SceneObject::Create("ParkedVehicles");
            SceneObject& vehicles = SceneObject::Create("Vehicles", &placer.transform());
            // The group is switched off before the cars go in, so no car starts out active while
            // there is no ground under it.
            vehicles.SetActive(false);
            parked = &Car("Parked", {0, 0.5f, 0}, vehicles);
            driven = &Car("Driven", {10, 0.5f, 0}, vehicles);
            ParkedVehicles& p = placer.AddComponent<ParkedVehicles>();
            p.vehicles = &vehicles;
            // The rectangle spans 60 by 60, like the slab, and both cars at x = 0 and x = 10 lie
            // inside it.
            p.districts = {{"North", CityRect{-30, -30, 30, 30}}};
            player = &SceneObject::Create("Player");
            GameController::AddPlayer(player);
        });
    }

    static SceneObject& Car(const char* name, const Vector3& at, SceneObject& parent) {
        SceneObject& car = SceneObject::Create(name, &parent.transform());
        car.transform().SetPosition(at);
        car.AddComponent<Rigidbody>();
        car.AddComponent<BoxCollider>().SetSize({1.8f, 1.0f, 4.0f});
        return car;
    }

    test::TestWorld world;
    SceneObject* parked = nullptr;
    SceneObject* driven = nullptr;
    SceneObject* player = nullptr;
};

TEST(ParkedVehicles, AParkedCarIsOnOnlyWhileItsDistrictIsLoadedAndWaitsWhereItStood) {
    ParkedOnADistrict city;
    city.world.Advance(1.0f);
    EXPECT_FALSE(city.parked->activeInHierarchy()) << "no ground yet";
    // A body in free fall would drop almost 5 m in that second, so an unchanged height shows the
    // car was not simulated.
    EXPECT_FLOAT_EQ(city.parked->transform().position().y, 0.5f);

    SceneManager::LoadSceneAsync("North", LoadSceneMode::Additive);
    city.world.Advance(1.0f);
    ASSERT_TRUE(city.parked->activeInHierarchy());
    EXPECT_NEAR(city.parked->transform().position().y, 0.5f, 0.05f) << "resting on the ground";

    // The player drives the other car; the district then streams away under both.
    city.player->transform().SetParent(&city.driven->transform());
    SceneManager::UnloadSceneAsync("North");
    city.world.Advance(1.0f);
    EXPECT_FALSE(city.parked->activeInHierarchy());
    EXPECT_NEAR(city.parked->transform().position().y, 0.5f, 0.05f) << "held, not fallen";
    EXPECT_TRUE(city.driven->activeInHierarchy()) << "the player's car is his to drive on";

    SceneManager::LoadSceneAsync("North", LoadSceneMode::Additive);
    city.world.Advance(1.0f);
    EXPECT_TRUE(city.parked->activeInHierarchy());
}

}  // namespace
}  // namespace rp
