/*
 * Checks what the story scene makes of the stored level choice: the root it switches on, and where
 * Next leads within the list and at its end. Each test calls Open, which stores the choice and
 * builds the scene, then reads the result from the preferences, the scene to load and the menu
 * panel requested.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LoadingManager.h"
#include "gameplay/GameManager.h"
#include "missions/LevelController.h"
#include "packages/analytics/Analytics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"
#include "ui/MenuEntry.h"

namespace rp {
namespace {

using test::TestWorld;

// The story scene with its ten level roots, of which the stored choice is switched on.
class StoryScene : public ::testing::Test {
protected:
    // The stored choice counts from 0 and the root names from 1, so 4 stands for "Level 5". The
    // choice is stored before the scene is built, and "Loading" is registered empty so that a
    // scene change has somewhere to go.
    void Open(int stored) {
        PlayerPrefs::SetInt("SelectedLevelStory", stored);
        world.engine().scenes().Register("Loading", [](Scene&) {});
        world.Build("StoryMode", [this](Scene&) {
            game = &SceneObject::Create("GameManager").AddComponent<GameManager>();
            LevelController& levels = SceneObject::Create("StoryLevels").AddComponent<LevelController>();
            for (int i = 0; i < 10; ++i) {
                SceneObject& root = SceneObject::Create("Level " + std::to_string(i + 1));
                // Every root starts switched off, so an active one was chosen by the scene.
                root.SetActive(false);
                levels.levels.emplace_back(&root);
                roots.push_back(&root);
            }
        });
        world.Step();
    }
    TestWorld world;
    Ref<GameManager> game;
    std::vector<Ref<SceneObject>> roots;
};

TEST_F(StoryScene, NextAfterALevelRestartsTheSceneWithTheNextOne) {
    Open(4);
    EXPECT_TRUE(roots[4]->activeSelf());
    game->OnNextBtn();
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelStory"), 5);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "StoryMode");
    EXPECT_EQ(MenuEntry::requested(), MenuEntryPanel::MainMenu);
}

// The level played is reported under the names the menus stored; Next renames it for the level
// that follows, which the list's button never saw.
TEST_F(StoryScene, TheProgressionEventCarriesTheStoredNamesAndNextRenamesTheLevel) {
    // Analytics and both names have to be in place before Open, because the event is already
    // recorded when it returns.
    Analytics::Initialize({});
    PlayerPrefs::SetString("Selected_mode_Name", "Story Mode");
    PlayerPrefs::SetString("Selected_Level", "Level 5");
    Open(4);
    ASSERT_NE(Analytics::Current(), nullptr);
    const std::vector<std::string>& lines = Analytics::Current()->lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"mode\":\"Story Mode\""), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find("\"level\":\"Level 5\""), std::string::npos) << lines.back();
    game->OnNextBtn();
    // Index 5 comes next, and its name is the index plus one.
    EXPECT_EQ(PlayerPrefs::GetString("Selected_Level"), "Level 6");
}

// After the last level there is nothing to restart into: the player lands on the level list.
TEST_F(StoryScene, NextAfterTheLastLevelGoesBackToTheLevelList) {
    // Index 9 is the last of the ten roots.
    Open(9);
    game->OnNextBtn();
    EXPECT_EQ(MenuEntry::requested(), MenuEntryPanel::LevelSelect);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedLevelStory"), 9) << "no choice stored past the last level";
    // The step lets the scene change happen; "Loading" is active first, with "MainMenu" still the
    // scene to load.
    world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
}

TEST_F(StoryScene, AStoredLevelTheSceneDoesNotHoldGoesBackToTheLevelList) {
    // The roots run from 0 to 9, so 12 matches none, and opening the scene is enough to send the
    // player back without Next.
    Open(12);
    // A root may be gone once the scene is left, so each reference is tested before use.
    for (const Ref<SceneObject>& root : roots) EXPECT_FALSE(root && root->activeSelf());
    EXPECT_EQ(MenuEntry::requested(), MenuEntryPanel::LevelSelect);
    EXPECT_EQ(LoadingManager::sceneToLoad(), "MainMenu");
    EXPECT_TRUE(world.LogContains("Story level 12"));
}

}  // namespace
}  // namespace rp
