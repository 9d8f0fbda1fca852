#include "gameplay/GameManager.h"

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/LoadingManager.h"
#include "core/PreferenceKeys.h"
#include "core/SingleInstance.h"
#include "missions/LevelController.h"
#include "missions/PhoneManager.h"
#include "missions/check_prefb.h"
#include "packages/minimap/MinimapRenderer.h"
#include "platform/app/Debug.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "player/ThirdPersonController.h"
#include "ui/AdsService.h"
#include "ui/Fader.h"
#include "ui/GameTimeScale.h"
#include "ui/GenericPopup.h"
#include "ui/Interstitial.h"

namespace rp {

StaticRef<GameManager> GameManager::Instance;

namespace {
constexpr int kFreeMode = 0;
constexpr int kStoryMode = 1;
}  // namespace

// A stored mode this game does not know (an older or damaged store) plays free mode rather than
// a story level that nobody will spawn the player into; the stored value stays for the menu to
// replace.
bool GameManager::freeMode() const { return PlayerPrefs::GetInt(PrefKey::GameMode, kFreeMode) != kStoryMode; }

void GameManager::Awake() {
    bool claimed = ClaimInstance(Instance, *this);
    // A duplicate still selects the mode on its way out: the scene's level objects follow the
    // stored mode whichever controller survives.
    SelectMode();
    if (claimed) playerInventory.Enable();
}

void GameManager::SelectMode() {
    int stored = PlayerPrefs::GetInt(PrefKey::GameMode, kFreeMode);
    if (stored != kFreeMode && stored != kStoryMode)
        Debug::LogWarning("Stored game mode {} is neither free ({}) nor story ({}): playing free mode", stored,
                          kFreeMode, kStoryMode);
    if (SceneObject* levels = levelManager.get()) levels->SetActive(stored == kStoryMode);
    if (MinimapRenderer* minimap = minimapRenderer.get()) minimap->SetEnabled(true);
    PhoneManager::EnableFor(phoneManager.get(), stored != kStoryMode);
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
    if (Instance.get() != this) return;
    if (!spawnPlayer || !freeMode()) return;
    if (SceneObject* start = freeModeStartPos.get()) SpawnPlayer(*start);
    Invoke("EnablePlayerGravity", kGravityFallback, [this] { EnablePlayerGravity(); });
}

void GameManager::SpawnPlayer(const SceneObject& pos) {
    if (playerTemplates.empty()) return;
    int id = playerInventory.selectedCharacterID;
    if (id < 0 || id >= static_cast<int>(playerTemplates.size())) {
        // A character removed from the list after the player chose it: play the first one, and
        // keep the stored choice until the player chooses again.
        Debug::LogWarning("Stored character {} is not in the character list: playing character 0", id);
        id = 0;
    }
    SceneObject& spawned = Instantiate(playerTemplates[static_cast<std::size_t>(id)], pos.transform().position());
    player = &spawned;
    if (SceneObject* parent = playerSpawnPoint.get()) spawned.transform().SetParent(&parent->transform(), true);
    controller = spawned.GetComponent<ThirdPersonController>();
    if (ThirdPersonController* c = controller.get()) c->Gravity = 0.0f;
    spawned.SetActive(true);
}

void GameManager::EnablePlayerGravity() {
    if (ThirdPersonController* c = controller.get()) c->RestoreGravity();
    SceneObject* cover = fade.get();
    if (!cover) return;
    // A cover with a fader fades away; a bare one just goes.
    if (Fader* fader = cover->GetComponentInParent<Fader>())
        fader->FadeOut();
    else
        cover->SetActive(false);
}

void GameManager::ShowOnFootCamera(bool value) {
    if (SceneObject* c = playerCamera.get()) c->SetActive(value);
    if (SceneObject* c = playerAimCamera.get()) c->SetActive(!value);
}

void GameManager::Aiming(bool value) { ShowOnFootCamera(!value); }

SceneObject* GameManager::currentCam() const {
    if (Camera* v = vehicleCamera.get(); v && v->isActiveAndEnabled()) return &v->gameObject();
    Camera* main = Camera::main();
    return main ? &main->gameObject() : nullptr;
}

void GameManager::OnMissioComplete() {
    int next = PlayerPrefs::GetInt(PrefKey::SelectedLevelStory, 0) + 1;
    PlayerPrefs::SetInt(PrefKey::LevelCompletedStory(next), 1);
    if (SceneObject* screen = missionCompleteScreen.get()) screen->SetActive(true);
    Invoke("ShowMissionCompleteDetails", missionCompleteScreenTime, [this] { ShowMissionCompleteDetails(); });
}

void GameManager::ShowMissionCompleteDetails() {
    GenericPopup* popup = GenericPopup::Instance.get();
    if (!popup) return;
    const std::int32_t reward = levelCompleteCash;
    // The popup promises the reward, so taking either way out of it pays it.
    auto pay = [reward] {
        if (reward != 0) EventManager::InvokeOnAddCashEvent(reward);
    };
    popup->ShowTwoButtonPopup(
        "Mission Complete!", fmt::format("Your reward for this mission is ${}", reward), "Home", "Next",
        [this, pay] {
            pay();
            MainMenu();
        },
        [this, pay] {
            pay();
            OnNextBtn();
        });
}

void GameManager::OnNextBtn() {
    const int next = PlayerPrefs::GetInt(PrefKey::SelectedLevelStory, 0) + 1;
    Interstitial::Request("next");
    // After the last story level there is no next one to restart into.
    if (!LevelController::HasLevel(next)) return LevelController::ReturnToLevelList();
    PlayerPrefs::SetInt(PrefKey::SelectedLevelStory, next);
    // The analytics would otherwise name every level after the one picked in the list.
    check_prefb::onclickeLevel_select(check_prefb::LevelName(next));
    LoadingManager::sceneToLoad() = SceneManager::GetActiveScene().name();
    SceneManager::LoadScene("Loading");
}

void GameManager::MainMenu() {
    SetGameTimeScale(1.0f, "main_menu");
    LoadingManager::sceneToLoad() = "MainMenu";
    SceneManager::LoadScene("Loading");
    Interstitial::Request("main_menu");
}

}  // namespace rp
