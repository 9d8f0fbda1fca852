#include "content/scenes/SceneRegistry.h"

#include "content/scenes/SandboxScene.h"
#include "content/scenes/StartUpScene.h"
#include "platform/scene/SceneLoader.h"

namespace rp {

void RegisterScenes(SceneLoader& scenes) {
    scenes.Register("StartUp", BuildStartUpScene);
    // A developer stage, started by name; it stays after the game's own scenes so their build
    // indices do not move.
    scenes.Register("Sandbox", BuildSandboxScene);
}

}  // namespace rp
