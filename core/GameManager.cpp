/*
 * Runs the gameplay scene: it holds the single instance, spawns the selected character in free
 * mode and leaves the scene by way of the loading screen. Awake has the inventory read the stored
 * selection, and Start spawns from it. The new player has no gravity until either the
 * environment-loaded event or a timer calls EnablePlayerGravity, which also hides the cover. Mode
 * and story progress are kept in the preferences, so they survive the scene changes made here.
 */
#include "core/GameManager.h"

#include <string>

#include "core/EventManager.h"
#include "core/LoadingManager.h"
#include "core/SingleInstance.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "player/ThirdPersonController.h"

namespace rp {

Ref<GameManager> GameManager::Instance;

// A missing "GameMode" counts as 0, so a fresh install starts in free mode.
bool GameManager::freeMode() const { return PlayerPrefs::GetInt("GameMode", 0) == 0; }

void GameManager::Awake() {
    if (!ClaimInstance(Instance, *this)) return;
    playerInventory.Enable();
    bool free = freeMode();
    if (SceneObject* levels = levelManager.get()) levels->SetActive(!free);
}

void GameManager::OnDestroy() {
    playerInventory.Disable();
    ReleaseInstance(Instance, *this);
}

void GameManager::OnEnable() {
    EventManager::AddOnEnvironmentLoadedEventListener({this, &GameManager::EnablePlayerGravity});
}

void GameManager::OnDisable() {
    EventManager::RemoveOnEnvironmentLoadedEventListener({this, &GameManager::EnablePlayerGravity});
}

void GameManager::Start() {
    // An instance that lost the claim in Awake must not spawn a second player.
    if (Instance.get() != this) return;
    if (!spawnPlayer || !freeMode()) return;
    if (SceneObject* start = freeModeStartPos.get()) SpawnPlayer(*start);
    // Covers the case where the environment-loaded event does not arrive. It is set even without a
    // start position, so the cover still goes away.
    Invoke("EnablePlayerGravity", kGravityFallback, [this] { EnablePlayerGravity(); });
}

void GameManager::SpawnPlayer(const SceneObject& pos) {
    int id = playerInventory.selectedCharacterID;
    // The character ID doubles as the template index: with three templates, 0 to 2 spawn, while -1
    // or 3 leaves the scene without a player.
    if (id < 0 || id >= static_cast<int>(playerTemplates.size())) return;
    SceneObject& spawned = Instantiate(playerTemplates[static_cast<std::size_t>(id)], pos.transform().position());
    player = &spawned;
    if (SceneObject* parent = playerSpawnPoint.get()) spawned.transform().SetParent(&parent->transform(), true);
    controller = spawned.GetComponent<ThirdPersonController>();
    // Zeroed before activation, so the character cannot start falling before the environment is
    // there.
    if (ThirdPersonController* c = controller.get()) c->Gravity = 0.0f;
    spawned.SetActive(true);
}

// The event and the timer may both call this; the second call just writes the same values again.
void GameManager::EnablePlayerGravity() {
    if (ThirdPersonController* c = controller.get()) c->Gravity = kPlayerGravity;
    if (SceneObject* cover = fade.get()) cover->SetActive(false);
}

void GameManager::ShowOnFootCamera(bool value) {
    if (SceneObject* c = playerCamera.get()) c->SetActive(value);
    if (SceneObject* c = playerAimCamera.get()) c->SetActive(!value);
}

// Aiming is the inverse of the on-foot view: true switches the player camera off and the aim
// camera on.
void GameManager::Aiming(bool value) { ShowOnFootCamera(!value); }

SceneObject* GameManager::currentCam() const {
    if (Camera* v = vehicleCamera.get(); v && v->isActiveAndEnabled()) return &v->gameObject();
    Camera* main = Camera::main();
    return main ? &main->gameObject() : nullptr;
}

void GameManager::OnMissioComplete() {
    int next = PlayerPrefs::GetInt("SelectedLevelStory", 0) + 1;
    // Marks the level after the selected one: with 2 selected, "LevelCompletedStory3" becomes 1.
    // The selection itself moves on only in OnNextBtn.
    PlayerPrefs::SetInt("LevelCompletedStory" + std::to_string(next), 1);
    if (SceneObject* screen = missionCompleteScreen.get()) screen->SetActive(true);
}

void GameManager::OnNextBtn() {
    PlayerPrefs::SetInt("SelectedLevelStory", PlayerPrefs::GetInt("SelectedLevelStory", 0) + 1);
    // The target is the running scene itself, so it is loaded afresh with the raised selection
    // already stored.
    LoadingManager::sceneToLoad() = SceneManager::GetActiveScene().name();
    SceneManager::LoadScene("Loading");
}

void GameManager::MainMenu() {
    Time::SetTimeScale(1.0f);
    LoadingManager::sceneToLoad() = "MainMenu";
    SceneManager::LoadScene("Loading");
}

}  // namespace rp
