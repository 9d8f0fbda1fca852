/*
 * Assembles the story scene on top of the gameplay scene. The gameplay build has to come first,
 * because the GameManager looked up here is expected from it; that object receives the story flow
 * component and a pointer to the hidden completion screen. The level roots are then built under
 * one shared parent, whose LevelController holds the list of them.
 */
#include "content/scenes/StoryModeScene.h"

#include <cmath>

#include "content/GameContent.h"
#include "content/prefabs/Widgets.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/StoryLevelBuilder.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameManagerStoryFlow.h"
#include "missions/DisableSelf.h"
#include "missions/LevelController.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

namespace {
constexpr int kCompleteSortingOrder = 45;  // over the speech bubble (40), under the popups (50)
const Color kDim(0.0f, 0.0f, 0.0f, 0.55f);
const Color kGold(1.0f, 0.82f, 0.25f);
const Color kBand(0.07f, 0.08f, 0.11f, 0.9f);

// Shown by the gameplay flow when a level is done; it goes as the reward popup comes up.
SceneObject& MissionCompleteScreen(const GameManager& game) {
    SceneObject& canvas = Widgets::Canvas("MissionComplete Canvas", kCompleteSortingOrder);
    SceneObject& screen = SceneObject::Create("MissionCompleteScreen", &canvas.transform());
    screen.SetActive(false);
    screen.AddComponent<RectTransform>().Stretch();
    Widgets::Fill("Dim", screen.transform(), kDim).raycastTarget = false;
    // Title and subtitle are children of the band, so their offsets count from it and moving it
    // moves both.
    Image& band = Widgets::Box("Band", screen.transform(), kBand, {0.5f, 0.5f}, {1920, 260}, {0, 60});
    band.raycastTarget = false;
    Text& title =
        Widgets::Label("Title", band.transform(), "MISSION COMPLETE", 120, {0.5f, 0.5f}, {1800, 150}, {0, 20});
    title.bold = true;
    title.color = kGold;
    title.wrap = false;
    Text& sub = Widgets::Label("Subtitle", band.transform(), "The street remembers who helped it.", 44, {0.5f, 0.5f},
                               {1600, 60}, {0, -80});
    sub.wrap = false;
    // The time is stored as a whole number, rounded to nearest: 2.4 becomes 2 and 2.5 becomes 3.
    screen.AddComponent<DisableSelf>().time = static_cast<std::int32_t>(std::lround(game.missionCompleteScreenTime));
    return screen;
}
}  // namespace

void BuildStoryModeScene(Scene& scene, const GameContent& content) {
    BuildGameplayScene(scene, content);
    GameManager* game = FindObjectOfType<GameManager>(true);
    // Without a game manager the scene stays plain gameplay, with no completion screen and no
    // story levels.
    if (!game) return;
    game->gameObject().AddComponent<GameManagerStoryFlow>();
    // The screen copies its display time from the manager here, so later changes to that setting
    // do not reach it.
    game->missionCompleteScreen = &MissionCompleteScreen(*game);

    // Under the level manager, which the gameplay flow switches on for story play only.
    Transform* manager = game->levelManager ? &game->levelManager->transform() : nullptr;
    SceneObject& story = SceneObject::Create("StoryLevels", manager);
    LevelController& levels = story.AddComponent<LevelController>();
    // Roots are appended in content order, so a level's position in both lists matches.
    for (const StoryLevel& level : content.storyLevels)
        levels.levels.emplace_back(&BuildStoryLevel(level, story.transform()));
}

}  // namespace rp
