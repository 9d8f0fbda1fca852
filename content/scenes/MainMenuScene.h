#pragma once

namespace rp {

class Scene;
struct GameContent;

/// The menu scene: the main menu with the cash and the outward links, the character screen, the
/// mode select, the story's level list and the settings, with the menu music and button clicks.
void BuildMainMenuScene(Scene& scene, const GameContent& content);

}  // namespace rp
