/*
 * Turns story trigger volumes into mission steps. Start highlights the trigger and routes the
 * player to it; the first accepted body to enter then fires it once. Fire switches on the
 * following steps and, by triggerType, starts a wave, an objective popup or a speech on the shared
 * StoryModeLevelData. WhoFires and the switch in Fire both work from the type, so a new type has
 * to be considered in both.
 */
#include "missions/MissionTrigger.h"

#include "missions/StoryFlow.h"
#include "missions/StoryModeLevelData.h"
#include "packages/minimap/MinimapItem.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/RouteFinder.h"
#include "platform/app/Debug.h"
#include "platform/app/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
using T = TriggerType;

// Null outside a running story flow, which makes HideHud do nothing.
SceneObject* HudRoot() {
    StoryFlow* flow = StoryFlow::Instance.get();
    return flow ? flow->UI() : nullptr;
}

void HideHud() {
    if (SceneObject* hud = HudRoot()) hud->SetActive(false);
}
}  // namespace

// The player's tag passes whatever the flag says. With vehicles false, a body tagged only as a
// vehicle is turned away.
bool IsStoryBody(const Collider& body, bool vehicles) {
    if (body.gameObject().CompareTag("Player")) return true;
    if (!vehicles) return false;
    if (body.gameObject().CompareTag("Vehicle")) return true;
    // A car's colliders hang under its body, which carries the tag.
    const Rigidbody* carrier = body.attachedRigidbody();
    return carrier && carrier->gameObject().CompareTag("Vehicle");
}

MissionTrigger::Who MissionTrigger::WhoFires(TriggerType type) {
    switch (type) {
        case T::Level1Civilian:
        case T::Level2pickup:
        case T::level_2_finsih_point:
        case T::level_3:
        case T::level_3_finish_point:
        case T::level_3_final:
            return Who::Player;
        case T::level_8_final:
        case T::level_9_finish:
        case T::non:
            return Who::Nobody;
        // A type not listed above accepts both the player and vehicles, so a step meant for the
        // player alone must be named in the first group.
        default:
            return Who::PlayerOrVehicle;
    }
}

// The route leads to the step that came into play last.
void MissionTrigger::Start() {
    StoryFlow* flow = StoryFlow::Instance.get();
    if (!flow) return;
    if (MinimapRenderer* map = flow->minimapRenderer()) map->AddHighlightedItem(GetComponent<MinimapItem>());
    if (RouteFinder* route = flow->routes()) route->SetDestination(&transform());
}

void MissionTrigger::OnTriggerEnter(Collider& other) {
    const Who who = WhoFires(triggerType);
    if (fired_ || who == Who::Nobody) return;
    if (!IsStoryBody(other, who == Who::PlayerOrVehicle)) return;
    // Set before Fire, whose steps move the player and switch objects on, so another contact
    // during them cannot fire the step twice. Nothing here clears it again.
    fired_ = true;
    Fire();
}

// Switching the object off does not end the running call, so the steps written after Hide() in
// Fire still take place.
void MissionTrigger::Hide() { gameObject().SetActive(false); }

void MissionTrigger::RemoveFromMinimap() {
    StoryFlow* flow = StoryFlow::Instance.get();
    if (MinimapRenderer* map = flow ? flow->minimapRenderer() : nullptr)
        map->RemoveHighlightedItem(GetComponent<MinimapItem>());
}

// Uses the level without a null test, so call it only after a check such as the one at the top of
// Fire. The advance is added before Speech(): from task 4, an advance of 2 makes it 6 by then.
void MissionTrigger::FinishSpeech(std::int32_t advance) {
    StoryModeLevelData* level = StoryModeLevelData::Instance.get();
    Hide();
    HideHud();
    level->currentTaskIndex += advance;
    level->Speech();
    RemoveFromMinimap();
    level->AddOkAnswer(StoryModeLevelData::OkAnswer::OnOkayBtn);
}

void MissionTrigger::Fire() {
    StoryModeLevelData* level = StoryModeLevelData::Instance.get();
    if (!level) return;
    Trace::Event("trigger_fired", {{"level", level->levelIndex},
                                   {"trigger", gameObject().name()},
                                   {"trigger_type", TriggerTypeName(triggerType)}});
    // Switched on first: a step that hides this one must not take the next ones with it.
    for (const Ref<SceneObject>& next : reveals)
        if (SceneObject* step = next.get()) step->SetActive(true);

    switch (triggerType) {
        // This step stays active instead of calling Hide(): only its box collider and its first
        // child are switched off.
        case T::Level1Civilian: {
            if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
            HideHud();
            StoryFlow* flow = StoryFlow::Instance.get();
            SceneObject* player = flow ? flow->player() : nullptr;
            // The player is moved only when the level names a position; otherwise the scene plays
            // from where he stands.
            if (player && level->playerPos)
                player->transform().SetPositionAndRotation(level->playerPos->transform().position(),
                                                           level->playerPos->transform().rotation());
            if (SceneObject* camera = level->cutSceneCamera.get()) camera->SetActive(true);
            level->VoiceOver(0);
            // The test comes first because front() on an empty list is undefined.
            if (!transform().children().empty()) transform().children().front()->gameObject().SetActive(false);
            level->Speech();
            RemoveFromMinimap();
            level->AddOkAnswer(StoryModeLevelData::OkAnswer::OnOkayBtn);
            break;
        }
        case T::Level2EnemiesArea:
            level->Wave(3, level->enemiesArea.get());
            Hide();
            break;
        // Shares its steps with the pickups below, but WhoFires lets only the player fire this
        // one, while the others also accept a vehicle.
        case T::Level2pickup:
        case T::level_4_pickup:
        case T::level_5_pickup:
        case T::level_6_pickup:
        case T::level_7_pickup:
        case T::Level_8_pickup:
        case T::level_9_pick:
            level->ObjectivePopup(2);
            Hide();
            break;
        case T::level_6_attack:
        case T::level_9_drop:
        case T::level_10_final_postion:
            level->ObjectivePopup(3);
            Hide();
            break;
        // Close to FinishSpeech(2), but written out because the voice-over has to come before the
        // OK answer is added.
        case T::level_2_finsih_point:
            Hide();
            HideHud();
            level->currentTaskIndex += 2;
            Debug::Log("{}", level->currentTaskIndex);
            level->Speech();
            RemoveFromMinimap();
            level->VoiceOver(0);
            level->AddOkAnswer(StoryModeLevelData::OkAnswer::OnOkayBtn);
            break;
        case T::level_3:
            level->ObjectivePopup(1);
            Hide();
            level->VoiceOver(0);
            break;
        // Moves on by one task and adds the cutscene camera. It is the only step here that
        // registers btn_ok_click; the other speeches use OnOkayBtn.
        case T::level_3_finish_point:
            Hide();
            HideHud();
            level->currentTaskIndex += 1;
            Debug::Log("{}", level->currentTaskIndex);
            level->Speech();
            if (SceneObject* camera = level->cutSceneCamera.get()) camera->SetActive(true);
            RemoveFromMinimap();
            level->VoiceOver(1);
            level->AddOkAnswer(StoryModeLevelData::OkAnswer::btn_ok_click);
            break;
        // These four differ from the level 6 finish only in the advance: 2 tasks here, 3 there.
        case T::level_3_final:
        case T::level_4_done:
        case T::level_5_done:
        case T::level_7_done:
            FinishSpeech(2);
            break;
        case T::level_6_finish:
            FinishSpeech(3);
            break;
        case T::level_4:
        case T::level_5:
        case T::level_6:
            level->Wave(5, level->enemiesArea.get());
            Hide();
            break;
        case T::level_7_start:
            Hide();
            level->Wave(5, level->enemiesArea.get());
            break;
        case T::Level_8:
            Hide();
            level->Wave(8, level->enemiesArea.get());
            break;
        case T::level_9:
            Hide();
            level->Wave(1, level->enemiesArea.get());
            break;
        case T::level_10:
            Hide();
            level->Wave(7, level->enemiesArea.get());
            break;
        // Takes its area from enemies_Area, a different field from the enemiesArea used by the
        // other waves, and is the only one to pass a third argument.
        case T::level_10_2nd_postion:
            Hide();
            level->Wave(7, level->enemies_Area.get(), 2);
            break;
        // WhoFires answers Nobody for these, so OnTriggerEnter returns before it gets to Fire.
        case T::level_8_final:
        case T::level_9_finish:
        case T::non:
            break;
    }
}

}  // namespace rp
