#include "content/scenes/StartUpScene.h"

#include "core/LoadingManager.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
/// Hands the run over to the scene after the start-up one. The first scene change of a run
/// skips the loading screen: there is nothing to hide yet.
class StartUpHandOver : public Component {
public:
    void Start() override { SceneManager::LoadScene(LoadingManager::kMainSceneBuildIndex); }
};
}  // namespace

void BuildStartUpScene(Scene& /*scene*/) { SceneObject::Create("StartUp").AddComponent<StartUpHandOver>(); }

}  // namespace rp
