#pragma once

namespace rp {

class Scene;
struct GameContent;

/// The character screen alone on a canvas, with a plain stand-in for the main menu and the mode
/// select it leads to: for working on the screen without going through the menus.
void BuildCharacterScreenScene(Scene& scene, const GameContent& content);

}  // namespace rp
