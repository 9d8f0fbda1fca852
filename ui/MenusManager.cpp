/*
 * Switches the in-game menus and the time scale together. The back key and the pause event both
 * end in OnGamePause, which keeps GamePaused, the time scale, the touch controls and the pause
 * menu in step. Listeners are added on enable and removed on disable with the same object and
 * method pairs. The head-shot banner lives apart from this, created on demand and destroyed by a
 * timed routine.
 */
#include "ui/MenusManager.h"

#include "core/EventManager.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"
#include "ui/GameTimeScale.h"
#include "ui/HudTrace.h"
#include "ui/Interstitial.h"

namespace rp {

namespace {

void ShowMenu(const Ref<SceneObject>& menu, bool value) {
    SceneObject* o = menu.get();
    // A menu already in the wanted state is left alone, so the trace records real changes only.
    if (!o || o->activeSelf() == value) return;
    o->SetActive(value);
    HudTrace::Menu(o->name(), value ? "opened" : "closed");
}

Routine RemoveAfter(Ref<SceneObject> banner, int milliseconds) {
    // The delay runs on real time, so a banner also goes away while the game is paused. The Ref is
    // resolved after the wait because the banner may have been destroyed meanwhile.
    co_await RealDelay(milliseconds);
    if (SceneObject* o = banner.get()) Destroy(*o);
}

}  // namespace

void MenusManager::Start() { SetGameTimeScale(1.0f, "hud_start"); }

void MenusManager::OnEnable() {
    EventManager::AddOnGamePauseEventListener({this, &MenusManager::OnGamePause});
    EventManager::AddOnPlayerDeathEventListener({this, &MenusManager::OnPlayerDeath});
}

void MenusManager::OnDisable() {
    EventManager::RemoveOnGamePauseEventListener({this, &MenusManager::OnGamePause});
    EventManager::RemoveOnPlayerDeathEventListener({this, &MenusManager::OnPlayerDeath});
}

void MenusManager::Update() {
    if (!TouchControls::BackPressed()) return;
    // The back key pauses play only: over the death menu it would offer a resume into a dead
    // player, and over a popup or the revive screen (which stop time themselves) its resume
    // would start the world behind a question still waiting for an answer.
    if (DeathMenuShown()) return;
    // During our own pause the scale is 0 as well, so GamePaused is tested first to let the back
    // key resume. Scale 0 without GamePaused means something else stopped time.
    if (!GamePaused && Time::timeScale() == 0.0f) return;
    OnGamePause(!GamePaused);
}

void MenusManager::OnGamePause(bool value) {
    // Menu::ResumeGame reaches this through the event, not through Update, so the flag is set
    // here, where both ways meet; otherwise the next back key would toggle from a stale value.
    GamePaused = value;
    SetGameTimeScale(value ? 0.0f : 1.0f, value ? "pause" : "resume");
    if (SceneObject* controls = controllsUI.get()) controls->SetActive(!value);
    ShowMenu(PauseMenu, value);
    if (value) Interstitial::Request("pause");
}

void MenusManager::OnPlayerDeath() {
    ShowMenu(PlayerDeathMenu, true);
    Interstitial::Request("death");
}

void MenusManager::OnNextButton() { SetGameTimeScale(1.0f, "next"); }

void MenusManager::OnStartGame(SceneObject* object) {
    SetGameTimeScale(1.0f, "start_game");
    if (object) object->SetActive(false);
}

void MenusManager::ToggleWeaponWheel() {
    SceneObject* wheel = weaponWheel.get();
    if (wheel) wheel->SetActive(!wheel->activeInHierarchy());
}

void MenusManager::CollectCheckpointReward() {
    ShowMenu(checkpointCompleteMenu, false);
    if (SceneObject* controls = controllsUI.get()) controls->SetActive(true);
}

void MenusManager::OnHeadShot() {
    SceneObject* parent = headshotUIParent.get();
    // The banner needs both its prefab and a parent, which gives it its position as well as its
    // place in the hierarchy.
    if (!headShotUI || !parent) return;
    SceneObject& banner =
        Instantiate(headShotUI, parent->transform().position(), Quaternion::identity(), &parent->transform());
    StartDetachedRoutine(RemoveAfter(&banner, kHeadShotMilliseconds));
}

bool MenusManager::DeathMenuShown() const {
    SceneObject* death = PlayerDeathMenu.get();
    return death && death->activeSelf();
}

}  // namespace rp
