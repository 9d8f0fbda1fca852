/*
 * Runs one scripted story level from spawn to reward. Start has the flow spawn the player and take
 * this level as current, the environment-loaded event opens the first objective, and the public
 * methods then serve waves, speeches, voice clips and the OK button. currentTaskIndex links the
 * stages: it is 0 until the first objective has been handled, and afterwards names the entry
 * Speech types. Gameplay is reached through StoryFlow::Instance, and a step whose flow, popup or
 * writer is absent is skipped. Kills come in through a static call and are booked on Instance.
 */
#include "missions/StoryModeLevelData.h"

#include "ai/CitizenAIController.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "missions/MiniMapCamera.h"
#include "missions/StoryFlow.h"
#include "missions/UITextTypeWriter.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "ui/GenericPopup.h"

namespace rp {

StaticRef<StoryModeLevelData> StoryModeLevelData::Instance;

namespace {
constexpr const char* kObjectiveTitle = "Objective";
}  // namespace

void StoryModeLevelData::Awake() {
    Instance = this;
    currentTaskIndex = 0;
}

void StoryModeLevelData::OnDestroy() {
    // A newer level may already have taken Instance, and the comparison keeps this one's end from
    // clearing it.
    if (Instance.get() == this) Instance.reset();
}

void StoryModeLevelData::OnEnable() {
    EventManager::AddOnEnvironmentLoadedEventListener({this, &StoryModeLevelData::ShowStartObjective});
}

void StoryModeLevelData::OnDisable() {
    // Names the same object and method pair as OnEnable, so the two calls stay matched.
    EventManager::RemoveOnEnvironmentLoadedEventListener({this, &StoryModeLevelData::ShowStartObjective});
}

void StoryModeLevelData::Start() {
    StoryFlow* flow = StoryFlow::Instance.get();
    if (!flow) return;
    // The spawn has to precede the player() lookup below; if there is still no player, the minimap
    // and route steps are left out.
    if (SceneObject* at = startPos.get()) flow->SpawnPlayer(*at);
    flow->SetCurrentLevel(this);
    Trace::Event("story_level", {{"level", levelIndex}});
    SceneObject* player = flow->player();
    if (!player) return;
    if (MinimapRenderer* map = flow->minimapRenderer()) {
        if (MiniMapCamera* eye = player->GetComponentInChildren<MiniMapCamera>(true))
            map->minimapCamera = eye->GetComponent<Camera>();
    }
    if (RouteFinder* route = flow->routes()) {
        route->SetStartPoint(&player->transform());
        // The route finder can disappear during the 3 s wait, so the callback keeps a Ref and
        // looks it up again.
        Ref<RouteFinder> later = route;
        Invoke("StartRoute", kRouteDelay, [later] {
            if (RouteFinder* r = later.get()) r->StartRoute();
        });
    }
}

// Each district that streams in for the first time reports in; only the first shows the
// objective, before any later one could show it again.
void StoryModeLevelData::ShowStartObjective() {
    if (currentTaskIndex != 0) return;
    if (GenericPopup* popup = GenericPopup::Instance.get()) {
        // The player may answer long after this call, so the answer keeps a Ref to the car and
        // checks it before releasing the body.
        Ref<SceneObject> levelCar = car.get();
        popup->ShowOneButtonPopup(kObjectiveTitle, Objective(0), "", [levelCar] {
            Debug::Log("isKinematic_true");
            if (SceneObject* c = levelCar.get())
                if (Rigidbody* body = c->GetComponent<Rigidbody>()) body->SetIsKinematic(false);
        });
    }
    // Advances even when there was no popup to show, so later load events return early and the
    // next speech is entry 1.
    currentTaskIndex = 1;
}

const std::string& StoryModeLevelData::Objective(std::int32_t index) const {
    // The function returns a reference, so the fallback must outlive the call. With 4 texts,
    // indices 0 to 3 reach the vector, while -1 and 4 give this empty string.
    static const std::string kNone;
    if (index < 0 || index >= static_cast<std::int32_t>(objectiveInfo.size())) return kNone;
    return objectiveInfo[static_cast<std::size_t>(index)];
}

void StoryModeLevelData::ObjectivePopup(std::int32_t index) const {
    if (GenericPopup* popup = GenericPopup::Instance.get())
        popup->ShowOneButtonPopup(kObjectiveTitle, Objective(index), "", nullptr);
}

void StoryModeLevelData::Wave(std::int32_t count, SceneObject* area, std::int32_t popup) const {
    if (SFXManager* sfx = SFXManager::Instance.get()) sfx->SetSituation(GameSituation::Intense);
    ObjectivePopup(popup);
    Trace::Event("story_wave",
                 {{"level", levelIndex}, {"enemies", count}, {"area", area ? area->name() : std::string("none")}});
    CitizenAIController* citizens = CitizenAIController::Instance.get();
    // Only the spawning needs an area; the music, popup and trace event above happen without one.
    if (citizens && area) citizens->SpawnEnemiesStoryMode(count, area->transform());
}

UITextTypeWriter* StoryModeLevelData::TypeWriter() const {
    StoryFlow* flow = StoryFlow::Instance.get();
    SceneObject* bubble = flow ? flow->speechBubble() : nullptr;
    // The writer is looked for on the bubble's first child, and front() on an empty list would be
    // undefined, hence the check before it.
    if (!bubble || bubble->transform().children().empty()) return nullptr;
    return bubble->transform().children().front()->gameObject().GetComponent<UITextTypeWriter>();
}

void StoryModeLevelData::Speech() const {
    UITextTypeWriter* writer = TypeWriter();
    if (!writer) return;
    // Speed and text go in before the bubble is activated, because activation makes the writer
    // start typing whatever it holds. If the bubble is already up, SetStory restarts the typing
    // itself.
    writer->speed = speechSpeed;
    writer->SetStory(Objective(currentTaskIndex));
    Trace::Event("speech", {{"level", levelIndex}, {"text", currentTaskIndex}});
    // No null checks here: TypeWriter returned a writer, which it can do only when both the flow
    // and the bubble exist.
    StoryFlow::Instance->speechBubble()->SetActive(true);
}

void StoryModeLevelData::VoiceOver(std::size_t clip) const {
    StoryFlow* flow = StoryFlow::Instance.get();
    AudioSource* source = flow ? flow->voiceOverAudioSource() : nullptr;
    // An index past the end or an empty slot plays nothing.
    if (source && clip < cutSceneAudio.size() && cutSceneAudio[clip]) source->PlayOneShot(cutSceneAudio[clip]);
}

void StoryModeLevelData::AddOkAnswer(OkAnswer answer) {
    // A reference to the flag of the requested answer, so the assignment below marks that one
    // alone. It is set only after a button was found, which lets a call made too early be repeated
    // later.
    bool& added = answer == OkAnswer::OnOkayBtn ? okayAdded_ : btnOkAdded_;
    UITextTypeWriter* writer = TypeWriter();
    SceneObject* ok = writer ? writer->button.get() : nullptr;
    Button* button = ok ? ok->GetComponent<Button>() : nullptr;
    if (added || !button) return;
    added = true;
    // The button belongs to the speech bubble, not to this level, so its listener must cope with
    // the level being gone.
    Ref<StoryModeLevelData> self = this;
    button->onClick.AddListener([self, answer] {
        StoryModeLevelData* level = self.get();
        if (!level) return;
        if (answer == OkAnswer::OnOkayBtn)
            level->OnOkayBtn();
        else
            level->btn_ok_click();
    });
}

void StoryModeLevelData::OnOkayBtn() {
    // Level 1 just closes the bubble and completes. Levels 2 to 10 also restart the route at the
    // car, and of these 2 and 10 set a new destination: enemiesArea, which is switched on as well,
    // for 2, and enemies_Area for 10.
    if (levelIndex < 1 || levelIndex > 10) return;
    StoryFlow* flow = StoryFlow::Instance.get();
    RouteFinder* route = flow ? flow->routes() : nullptr;
    if (route && levelIndex >= 2) route->SetStartPoint(car ? &car->transform() : nullptr);
    if (levelIndex == 2) {
        if (route) route->SetDestination(enemiesArea ? &enemiesArea->transform() : nullptr);
        if (SceneObject* area = enemiesArea.get()) area->SetActive(true);
    }
    if (levelIndex == 10 && route) route->SetDestination(enemies_Area ? &enemies_Area->transform() : nullptr);
    if (SceneObject* bubble = flow ? flow->speechBubble() : nullptr) bubble->SetActive(false);
    MissionComplete();
}

void StoryModeLevelData::btn_ok_click() {
    // The listener stays on the button once added, so the level check confines its effect to level
    // 3.
    if (levelIndex != 3) return;
    if (SceneObject* camera = cutSceneCamera.get()) camera->SetActive(false);
    StoryFlow* flow = StoryFlow::Instance.get();
    if (!flow) return;
    if (SceneObject* bubble = flow->speechBubble()) bubble->SetActive(false);
    if (SceneObject* hud = flow->UI()) hud->SetActive(true);
}

void StoryModeLevelData::cube_on1() {
    if (SceneObject* target = cube_on.get()) target->SetActive(true);
}

void StoryModeLevelData::MissionComplete() {
    // The event is recorded even when no flow is there to run the completion.
    Trace::Event("mission_complete", {{"level", levelIndex}, {"reward", levelCompleteCash}});
    if (StoryFlow* flow = StoryFlow::Instance.get()) flow->OnMissioComplete();
}

void StoryModeLevelData::CountEnemyDeath() {
    StoryModeLevelData* level = Instance.get();
    // Deaths that occur while enemy_counter_check is off are dropped, not added later.
    if (!level || !level->enemy_counter_check) return;
    Debug::Log("check = true");
    ++level->totalEnemiesKilled;
    Trace::Event(
        "enemy_counted",
        {{"level", level->levelIndex}, {"killed", level->totalEnemiesKilled}, {"target", level->enemiesToKill}});
    // Equality makes this fire on one death only: with a target of 5, the fifth calls cube_on1 and
    // the sixth does not. The count is raised first, so counting from 0 never matches a target of
    // 0.
    if (level->totalEnemiesKilled == level->enemiesToKill) level->cube_on1();
}

}  // namespace rp
