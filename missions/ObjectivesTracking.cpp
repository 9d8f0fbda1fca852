#include "missions/ObjectivesTracking.h"

#include <cmath>

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "missions/IndicatorPlacement.h"
#include "platform/app/Debug.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

void ObjectivesTracking::Awake() { SetUp(); }

// Set up when created as well as before the first frame: a tracker made while the player
// exists starts tracking in its OnEnable, before its Start.
void ObjectivesTracking::Start() { SetUp(); }

void ObjectivesTracking::SetUp() {
    // The registry holds the same HUD widget as the gameplay flow's OjbectiveRect.
    if (!objectiveRect) {
        if (Component* rect = GameController::ObjectiveTracker().get())
            objectiveRect = rect->GetComponent<RectTransform>();
    }
    if (!cam) cam = Camera::main();
    if (!distanceText) {
        if (RectTransform* rect = objectiveRect.get(); rect && rect->transform().childCount() > 0)
            distanceText = rect->transform().GetChild(0)->gameObject().GetComponent<Text>();
    }
    UpdateMargins();
}

void ObjectivesTracking::UpdateMargins() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    xMax = width - xMin;
    bannerHeight = height * 0.1f;
    yMax = height - (yMin + bannerHeight);
}

void ObjectivesTracking::OnEnable() {
    if (SceneObject* player = GameController::GetPlayer()) {
        StartTracking(*player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &ObjectivesTracking::OnPlayerSpawned});
    }
}

void ObjectivesTracking::OnDisable() {
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &ObjectivesTracking::OnPlayerSpawned});
    CancelInvoke();
    tracking_ = false;
    distance_ = -1;
    // The mission is over: its pointer must not stay on the HUD where it last was.
    if (RectTransform* rect = objectiveRect.get()) rect->gameObject().SetActive(false);
}

void ObjectivesTracking::OnPlayerSpawned(SceneObject* player) {
    if (!player || tracking_) return;
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &ObjectivesTracking::OnPlayerSpawned});
    StartTracking(*player);
}

void ObjectivesTracking::StartTracking(SceneObject& player) {
    SetUp();
    playerTransform = &player;
    tracking_ = true;
    InvokeRepeating("HighlightObjective", 0.0f, kPlacementPeriod, [this] { HighlightObjective(); });
    InvokeRepeating("UpdateDistance", 0.0f, kDistancePeriod, [this] { UpdateDistance(); });
    // Placed and labelled now, not a timer tick later: the indicator shows its true state the
    // frame tracking starts.
    UpdateDistance();
    HighlightObjective();
    Debug::Log("Tracking");
}

void ObjectivesTracking::HighlightObjective() {
    RectTransform* rect = objectiveRect.get();
    if (!rect) return;
    // The camera taken first stays; only one destroyed since (a scene's cameras rebuilt) is
    // replaced, else the indicator would freeze for the rest of the mission.
    if (!cam) cam = Camera::main();
    const Camera* camera = cam.get();
    if (!camera) return;
    UpdateMargins();
    const Vector3 objective = transform().position();
    const Transform& eye = camera->transform();
    // Behind or in front is asked of the line from the camera to the objective: the tracker is
    // placed with no particular rotation, so its own forward says nothing about the objective.
    const bool inFront = Vector3::Dot(objective - eye.position(), eye.forward()) > 0.0f;
    const IndicatorMargins margins{xMin, yMin, xMax, yMax};
    rect->SetScreenPosition(
        IndicatorPlacement::Tracker(IndicatorPlacement::LensPoint(*camera, objective), margins, inFront));
}

void ObjectivesTracking::UpdateDistance() {
    const SceneObject* player = playerTransform.get();
    if (!player) return;
    // Kept without a label too: the run's trace reports it.
    distance_ = static_cast<int>(std::trunc(Vector3::Distance(transform().position(), player->transform().position())));
    Text* label = distanceText.get();
    if (!label) return;
    label->SetText(fmt::format("{}m", distance_));
    if (RectTransform* rect = objectiveRect.get()) rect->gameObject().SetActive(distance_ > kHideWithin);
}

std::optional<int> ObjectivesTracking::shownDistance() const {
    if (!tracking_ || distance_ < 0) return std::nullopt;
    return distance_;
}

}  // namespace rp
