#pragma once

namespace rp {

class Scene;
struct GameContent;

/// A gameplay scene ("FreeMode", "StoryMode", "Gameplay"): the city's streaming volumes, the
/// player's spawn, cameras, pools, music and the HUD. The districts themselves load as the
/// player reaches them.
void BuildGameplayScene(Scene& scene, const GameContent& content);

}  // namespace rp
