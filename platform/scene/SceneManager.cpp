/*
 * Forwards static scene calls to the scene loader of whichever engine is current, looked up afresh
 * on each call, so no loader is held here. Calls by build index are first turned into a name, and
 * an index that yields no name never reaches the loader.
 */
#include "platform/scene/SceneManager.h"

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"

namespace rp {

namespace {
SceneLoader& L() { return Engine::Current().scenes(); }

// Logs the error itself, so callers only test for an empty result. With three scenes registered, 0
// to 2 give their names, while 3 logs and gives an empty string.
std::string NameAt(int buildIndex) {
    std::string name = L().NameOf(buildIndex);
    if (name.empty()) Debug::LogError("No scene is registered at build index {}; the load is ignored", buildIndex);
    return name;
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) { L().Load(name); }

void SceneManager::LoadScene(int buildIndex) {
    std::string name = NameAt(buildIndex);
    if (!name.empty()) L().Load(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return L().LoadAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameAt(buildIndex);
    return name.empty() ? nullptr : L().LoadAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) { return L().UnloadAsync(name); }
Scene& SceneManager::GetActiveScene() { return L().activeScene(); }
bool SceneManager::SetActiveScene(Scene& scene) { return L().SetActiveScene(scene); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return L().GetSceneByName(name); }
int SceneManager::sceneCount() { return L().sceneCount(); }
int SceneManager::sceneCountInBuildSettings() { return L().buildCount(); }

}  // namespace rp
