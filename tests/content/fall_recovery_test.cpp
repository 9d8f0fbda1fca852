/*
 * Runs the headless game on recorded input at four frames a second and checks where a sprinting
 * player ends up. The fixture starts the services in the game's order and registers its scenes;
 * the test then plays a script, loads free mode and lets 20 seconds pass. That is 80 frames of
 * 0.25 s, time for the districts to stream in around him.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/GameServices.h"
#include "content/GameContent.h"
#include "content/scenes/SceneRegistry.h"
#include "core/GameController.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/RenderService.h"
#include "player/FallRecovery.h"
#include "player/ThirdPersonController.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// The game as the binary runs it headless, render service included, at a long fixed frame: a
// quarter of a second lets the player walk, still weightless, where a district's buildings are
// yet to arrive.
class LongFrames : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(load.content) << load.error;
        AddServicesBeforeRenderer(world.engine());
        WindowSettings window;
        window.headless = true;
        std::string error;
        // The renderer opens between the two groups of services, so neither call may be moved
        // across it.
        ASSERT_NE(RenderService::Open(world.engine(), window, error), nullptr) << error;
        AddServicesAfterRenderer(world.engine());
        RegisterScenes(world.engine().scenes(), *load.content);
    }
    GameContentLoad load = LoadGameContent(FindDataDirectory().path, 1);
    test::TestWorld world{0.25f};
};

TEST_P(LongFrames, SprintingSidewaysFromTheSpawnEndsOnTheGroundNotInsideOrUnderTheCity) {
    std::string error;
    auto script = InputScript::Load(std::string(RIDGEPORT_SOURCE_DIR) + "/tests/content/scripts/" + GetParam(), error);
    ASSERT_TRUE(script) << error;
    world.engine().GetService<InputSystem>()->PlayScript(*script);
    world.engine().scenes().Load("FreeMode");
    world.Advance(20.0f);

    SceneObject* player = GameController::GetPlayer();
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<ThirdPersonController>();
    auto* capsule = player->GetComponent<CharacterController>();
    Vector3 feet = player->transform().position();
    EXPECT_GT(feet.y, -0.05f) << "below the city at " << feet.x << ", " << feet.z;
    EXPECT_LT(feet.y, 1.0f) << "the city is flat where he runs";
    EXPECT_TRUE(controller->Grounded);
    // A height near the street does not rule out a player stuck inside a building's walls, so the
    // capsule itself is tested against the ground layers.
    EXPECT_FALSE(FallRecovery::Embedded(*capsule, feet, controller->GroundLayers));
}

// Each script name becomes a test of its own, with its own world.
INSTANTIATE_TEST_SUITE_P(Scripts, LongFrames,
                         ::testing::Values("sprint_right_from_spawn.txt", "sprint_left_from_spawn.txt"));

}  // namespace
}  // namespace rp
