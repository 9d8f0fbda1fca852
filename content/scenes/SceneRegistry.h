#pragma once

namespace rp {

class SceneLoader;

/// Registers every scene of the game in build order; build index 0 is the start-up scene.
void RegisterScenes(SceneLoader& scenes);

}  // namespace rp
