#pragma once

namespace rp {

class Scene;
struct GameContent;

/// The "StoryMode" scene: the gameplay scene with the story's scripted levels, one root each,
/// of which the level controller switches on the chosen one, and the mission-complete screen.
void BuildStoryModeScene(Scene& scene, const GameContent& content);

}  // namespace rp
