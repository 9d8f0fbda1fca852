#pragma once

namespace rp {

class SceneObject;

/// The main menu's panels that the character screen and the level select lead back and on to.
struct MenuLinks {
    SceneObject* mainMenu = nullptr;
    SceneObject* modeMenu = nullptr;
};

}  // namespace rp
