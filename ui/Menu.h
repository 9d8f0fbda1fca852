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
    /// The player gives up: the game goes on at normal speed.
    virtual void OnClickDie();
    /// Menus that offer an advertisement for a reward override it.
    virtual void OnClickWatchVideoAd() {}

protected:
    void ShowPanel(bool value);
};

}  // namespace rp
