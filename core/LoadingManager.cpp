#include "core/LoadingManager.h"

#include <fmt/format.h>

#include "platform/app/Debug.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rp {

void LoadingManager::Start() {
    // A scene change always unpauses: the pause menu and popups leave the time scale at 0.
    Time::SetTimeScale(1.0f);
    Invoke("LoadTarget", kStartDelay, [this] { StartRoutine(LoadTarget()); });
}

void LoadingManager::ShowProgress(float progress) {
    if (Text* t = m_Text.get()) t->SetText(fmt::format("{} %", progress * 100.0f));
    if (Slider* s = loadingSlider.get()) s->SetValue(progress);
}

Routine LoadingManager::LoadTarget() {
    co_await NextFrame();
    // Nobody named a target when the screen was opened on its own: go where the start-up scene
    // goes, to the scene after it, rather than wait forever on a bar that will not move.
    bool untargeted = sceneToLoad().empty();
    if (untargeted) Debug::Log("The loading screen has no target; it loads the main scene");
    auto op = untargeted ? SceneManager::LoadSceneAsync(kMainSceneBuildIndex, LoadSceneMode::Single)
                         : SceneManager::LoadSceneAsync(sceneToLoad(), LoadSceneMode::Single);
    if (!op) co_return;  // not a scene of the game: the loader said so, and the screen stays
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        ShowProgress(op->progress());
        if (op->progress() >= 0.9f) {
            if (Text* t = m_Text.get()) t->SetText("100%");
            if (Slider* s = loadingSlider.get()) s->SetValue(100.0f);
            op->allowSceneActivation = true;
        }
        co_await NextFrame();
    }
}

}  // namespace rp
