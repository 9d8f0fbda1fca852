#pragma once

namespace rp {

class SceneLoader;
struct GameContent;

/// Registers every scene of the game in build order; build index 0 is the start-up scene and
/// index 1 the scene it hands over to. `content` must outlive the registered builders.
void RegisterScenes(SceneLoader& scenes, const GameContent& content);

}  // namespace rp
