#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/SceneDetector.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// The car's shapes hang under its body; the player sits on a seat under that. Trigger contacts
// are told to the detector directly.
TEST(SceneDetector, TheCarThePlayerSitsInLoadsADistrictAndKeepsItAndAnEmptyOneDoesNot) {
    test::TestWorld world{0.1f};
    world.engine().scenes().Register("North", [](Scene&) {});
    SceneDetector* detector = nullptr;
    BoxCollider* cabin = nullptr;
    SceneObject* seat = nullptr;
    SceneObject* player = nullptr;
    world.Build("City", [&](Scene&) {
        detector = &SceneObject::Create("Volume").AddComponent<SceneDetector>();
        detector->sceneName = "North";
        SceneObject& car = SceneObject::Create("Car");
        car.AddComponent<Rigidbody>().SetIsKinematic(true);
        cabin = &SceneObject::Create("Cabin", &car.transform()).AddComponent<BoxCollider>();
        seat = &SceneObject::Create("Seat", &car.transform());
        player = &SceneObject::Create("Player");
        player->SetTag("Player");
        GameController::AddPlayer(player);
    });

    detector->OnTriggerEnter(*cabin);
    world.Step(5);
    EXPECT_EQ(SceneManager::GetSceneByName("North"), nullptr);

    player->transform().SetParent(&seat->transform());
    detector->OnTriggerEnter(*cabin);
    for (int i = 0; i < 20 && !detector->sceneLoaded; ++i) world.Step();
    EXPECT_TRUE(detector->sceneLoaded);

    // Getting in switched the capsule off, which the volume heard as the player leaving; the car
    // he drives on inside it keeps the district.
    BoxCollider& capsule = player->AddComponent<BoxCollider>();
    detector->OnTriggerExit(capsule);
    for (int i = 0; i < 100; ++i) {
        detector->OnTriggerStay(*cabin);
        world.Step();
    }
    EXPECT_TRUE(detector->sceneLoaded);
    EXPECT_NE(SceneManager::GetSceneByName("North"), nullptr);
}

}  // namespace
}  // namespace rp
