/*
 * Checks the link between the game's events and the minimap: the spawn event gives the map its
 * player and camera, and highlight events add or remove marks. The fixture supplies the HUD and
 * the map, and the tests raise events through EventManager, then read the renderer's state
 * directly. The last test steps the world to watch the player's minimap camera catch up with him.
 */
#include <gtest/gtest.h>

#include "content/prefabs/PlayerMinimapCamera.h"
#include "core/EventManager.h"
#include "missions/MiniMapCamera.h"
#include "missions/Minimap.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/MinimapRenderer.h"
#include "platform/scene/Objects.h"
#include "platform/ui/UiMesh.h"
#include "tests/missions/MissionHudFixture.h"

namespace rp::test {
namespace {

using Bridge = MissionHud;

TEST_F(Bridge, TheMapWaitsForThePlayerThenFollowsItsMinimapCamera) {
    MinimapRenderer& map = *game->minimapRenderer;
    EXPECT_TRUE(map.enabled()) << "the gameplay flow shows it once the mode is chosen";
    UiMesh before;
    map.BuildMesh(before);
    EXPECT_TRUE(before.vertices.empty()) << "with nothing to centre on there is nothing to draw";

    SceneObject& player = SpawnPlayer();
    AddPlayerMinimapCamera(player);
    // The camera is attached before the event goes out, because the map is expected to hold it as
    // soon as the event returns, with no frame in between.
    EventManager::InvokeOnPlayerSpawnedEvent(&player);
    EXPECT_TRUE(map.isActiveAndEnabled());
    ASSERT_TRUE(map.minimapCamera);
    EXPECT_EQ(map.minimapCamera->GetComponentInParent<MiniMapCamera>()->transform().parent(), &player.transform());
    EXPECT_FALSE(map.minimapCamera->enabled()) << "the map is drawn from the layout, not by a second 3D view";
    EXPECT_EQ(map.player.get(), &player);
}

TEST_F(Bridge, MarksAreAddedOnceAndRemovedAsTheMissionsAsk) {
    MinimapRenderer& map = *game->minimapRenderer;
    MinimapItem& start = SceneObject::Create("Start").AddComponent<MinimapItem>();
    MinimapItem& goal = SceneObject::Create("Goal").AddComponent<MinimapItem>();

    EventManager::InvokeOnModifyMinimapHighlightItemEvent(&start, HighlightModificationType::Add);
    EventManager::InvokeOnModifyMinimapHighlightItemEvent(&goal, HighlightModificationType::Add);
    EventManager::InvokeOnModifyMinimapHighlightItemEvent(&start, HighlightModificationType::Add);
    // Three additions leave two entries, since the second one for start is a duplicate.
    ASSERT_EQ(map.highlightedItems.size(), 2u);

    EventManager::InvokeOnModifyMinimapHighlightItemEvent(&start, HighlightModificationType::Remove);
    EXPECT_FALSE(map.IsHighlighted(&start));
    EXPECT_TRUE(map.IsHighlighted(&goal));
    // 7 is cast in as a value that is neither Add nor Remove. Start is unmarked at this point, so
    // treating it as an addition would show.
    EventManager::InvokeOnModifyMinimapHighlightItemEvent(&start, static_cast<HighlightModificationType>(7));
    EXPECT_FALSE(map.IsHighlighted(&start)) << "an unknown change does nothing";

    // Only the bridge's object is switched off. The renderer can still be asked, and the missing
    // mark shows that the event was not passed on.
    FindObjectsOfType<Minimap>().front()->gameObject().SetActive(false);
    EventManager::InvokeOnModifyMinimapHighlightItemEvent(&start, HighlightModificationType::Add);
    EXPECT_FALSE(map.IsHighlighted(&start)) << "a disabled bridge hears nothing";
}

TEST_F(Bridge, TheMinimapCameraGlidesAfterThePlayerAtItsOwnHeight) {
    SceneObject& player = SpawnPlayer();
    AddPlayerMinimapCamera(player);
    world.Step();
    Transform& eye = player.GetComponentInChildren<MiniMapCamera>(true)->transform();
    // Taken before the move, which also lifts the player to y = 3, so a camera that copied his
    // height would fail the checks below.
    const float height = eye.position().y;

    player.transform().SetPosition({12, 3, 0});
    // The expected x is 12 * 10 / 60 = 2 after this frame.
    world.Step();
    // One 1/60 s frame closes a sixth of the gap, whatever the player's object did to its child.
    EXPECT_NEAR(eye.position().x, 12.0f * 10.0f / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(eye.position().y, height);
    // At 1/60 s a frame, each one leaves five sixths of the gap. The 12 m shrink below the 1 mm
    // tolerance after 52 frames, and two seconds give about 120.
    world.Advance(2.0f);
    EXPECT_NEAR(eye.position().x, 12.0f, 1e-3f);
    EXPECT_FLOAT_EQ(eye.position().y, height);
}

}  // namespace
}  // namespace rp::test
