#include <gtest/gtest.h>

#include "ai/DeactivateVehicle.h"
#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "packages/vehicles/AIVehicle.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

class Traffic : public ::testing::Test {
protected:
    Traffic() {
        AddServicesBeforeRenderer(world.engine());
        AddServicesAfterRenderer(world.engine());
        RegisterScenes(world.engine().scenes(), *load.content);
    }
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    test::TestWorld world{1.0f / 30.0f};
};

TEST_F(Traffic, FreeModeDrivesADozenCarsAroundThePlayerOnTheirWheels) {
    ASSERT_TRUE(load.content) << load.error;
    SceneManager::LoadScene("FreeMode");
    world.Advance(15.0f);
    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    const auto cars = FindObjectsOfType<AIVehicle>();
    // Placed a pass at a time; the pool lets one car past its limit of 11 and never more.
    EXPECT_GE(cars.size(), 8u);
    EXPECT_LE(cars.size(), 12u);
    for (const AIVehicle* car : cars) {
        const Vector3 p = car->transform().position();
        // The streets run on past where the cars were placed: a car may drive out of range, to
        // be returned at its next look, at most a town speed's three seconds later.
        constexpr float kTownSpeed = 14.0f;  // m/s
        const float range = static_cast<float>(car->GetComponent<DeactivateVehicle>()->clearDistance) +
                            DeactivateVehicle::kCheckPeriod * kTownSpeed;
        EXPECT_LT(Vector3::Distance(p, player->transform().position()), range);
        EXPECT_GT(p.y, 0.0f) << "below the road";
        EXPECT_GT(Vector3::Dot(car->transform().up(), Vector3::up()), 0.9f);
    }
}

TEST_F(Traffic, StoryModeHasNone) {
    PlayerPrefs::SetInt(PrefKey::GameMode, 1);
    SceneManager::LoadScene("FreeMode");
    world.Advance(6.0f);
    EXPECT_TRUE(FindObjectsOfType<AIVehicle>().empty());
}

}  // namespace
}  // namespace rp
