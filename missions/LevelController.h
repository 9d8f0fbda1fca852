#pragma once

#include <cstdint>
#include <vector>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Scripted story levels: the level list has a button for each, the story scene a root.
inline constexpr int kStoryLevelCount = 10;

/// The story scene's list of level roots: switches on the one the player chose.
class LevelController : public Component {
public:
    static StaticRef<LevelController> Instance;

    LevelController() { receivesFrameCalls_ = false; }

    /// One root per level, in level order, all inactive in the scene.
    std::vector<Ref<SceneObject>> levels;
    /// The chosen level, from "SelectedLevelStory".
    std::int32_t currentLevel = 0;

    /// Whether the story scene holds level `index`; true where no story scene is loaded.
    static bool HasLevel(std::int32_t index);
    /// Back to the main menu's level list, through the loading screen: there is no level to play
    /// here.
    static void ReturnToLevelList();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rp
