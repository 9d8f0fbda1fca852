#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// An in-game menu's buttons: resume, restart, back to the main menu.
class Menu : public Component {
public:
    Menu() { receivesFrameCalls_ = false; }

    Ref<SceneObject> panel;

    void ResumeGame();
    /// Plays the scene that is running again from its start, through the loading screen.
    void RestartGame();
    void MainMenu();
    virtual void OnClickDie();
    virtual void OnClickWatchVideoAd() {}
};

}  // namespace rp
