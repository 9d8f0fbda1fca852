/*
 * Carries out the buttons of the in-game menus, by raising the pause event or by changing the
 * scene. Restart and main menu both write LoadingManager::sceneToLoad before they load the Loading
 * scene, so the target is in place when that scene starts.
 */
#include "ui/Menu.h"

#include <string>

#include "core/EventManager.h"
#include "core/LoadingManager.h"
#include "core/UISFX.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "ui/GameTimeScale.h"
#include "ui/HudTrace.h"
#include "ui/Interstitial.h"

namespace rp {

namespace {
const std::string& MenuName(const Menu& menu) { return menu.gameObject().name(); }
}  // namespace

void Menu::ResumeGame() {
    HudTrace::Menu(MenuName(*this), "resume");
    // MenusManager listens for this while enabled: its OnGamePause restores the time scale and
    // closes the pause menu.
    EventManager::InvokeOnGamePauseEvent(false);
    if (UISFX* sfx = UISFX::Instance.get()) sfx->PlayBtnSFX();
}

void Menu::RestartGame() {
    HudTrace::Menu(MenuName(*this), "restart");
    Interstitial::Request("restart");
    LoadingManager::sceneToLoad() = SceneManager::GetActiveScene().name();
    SceneManager::LoadScene("Loading");
}

void Menu::MainMenu() {
    HudTrace::Menu(MenuName(*this), "main_menu");
    // A pause leaves the scale at 0, which must not be carried into the menu scene.
    SetGameTimeScale(1.0f, "main_menu");
    LoadingManager::sceneToLoad() = "MainMenu";
    SceneManager::LoadScene("Loading");
    Interstitial::Request("main_menu");
}

void Menu::OnClickDie() { SetGameTimeScale(1.0f, "die"); }

void Menu::ShowPanel(bool value) {
    if (SceneObject* p = panel.get()) p->SetActive(value);
}

}  // namespace rp
