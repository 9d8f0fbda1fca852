#include "content/scenes/SceneRegistry.h"

#include "content/scenes/StartUpScene.h"
#include "platform/scene/SceneLoader.h"

namespace rp {

void RegisterScenes(SceneLoader& scenes) { scenes.Register("StartUp", BuildStartUpScene); }

}  // namespace rp
