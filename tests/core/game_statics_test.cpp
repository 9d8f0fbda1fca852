#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/GameStatics.h"
#include "core/LoadingManager.h"
#include "core/PoolManager.h"
#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

void Listener() {}

// Nobody lists the game's statics by hand: each one that was touched must come back to its start
// state, whichever kind of static it is.
TEST(GameStatics, EveryKindOfStaticTouchedComesBackToItsStart) {
    TestWorld world;
    SceneObject& player = SceneObject::Create("Player");
    GameController::AddPlayer(&player);
    LoadingManager::sceneToLoad() = "FreeMode";
    EventManager::AddOnPlayerDeathEventListener(&Listener);
    auto& pool = SceneObject::Create("Pools").AddComponent<PoolManager>();
    ASSERT_EQ(PoolManager::Instance.get(), &pool);

    ResetGameStatics();
    EXPECT_EQ(GameController::GetPlayer(), nullptr);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "");
    EXPECT_EQ(EventManager::OnPlayerDeath().size(), 0u);
    EXPECT_EQ(PoolManager::Instance.get(), nullptr);
}

}  // namespace
}  // namespace rp
