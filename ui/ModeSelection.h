#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Button;

/// The mode select panel: free mode goes straight into the city, story mode opens the level list.
class ModeSelection : public Component {
public:
    static constexpr int kFreeMode = 0;
    static constexpr int kStoryMode = 1;

    std::vector<Ref<Button>> modeButtons;
    Ref<SceneObject> mainMenu;
    Ref<SceneObject> levelsObj;

    /// The mode buttons grow in from nothing.
    void OnEnable() override;

    /// Stores the mode; free mode starts at once, any other opens the level list.
    void OnModeSelected(int modeIndex);
    void OnBackButton();
    /// Loads the stored mode's scene through the loading screen.
    void StartLevel();
    void free_mode_ad();
    /// Whether the device is online; when not, the player is asked to connect.
    bool CheckAndPromptInternetConnectivity();
};

}  // namespace rp
