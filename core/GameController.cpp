/*
 * Keeps the player and camera entries in one shared static and sends scene changes through the
 * "Loading" scene.
 */
#include "core/GameController.h"
#include "core/GameStatics.h"

#include "core/LoadingManager.h"
#include "platform/scene/SceneManager.h"

namespace rp {

GameController::Entries& GameController::State() {
    static Entries entries;
    // Runs once, on first use, so the reset is registered a single time.
    static const bool registered = RegisterGameStaticReset([] { entries = Entries{}; });
    (void)registered;
    return entries;
}

void GameController::LoadScene(std::string_view sceneName) {
    LoadingManager::sceneToLoad() = std::string(sceneName);
    SceneManager::LoadScene("Loading");
}

}  // namespace rp
