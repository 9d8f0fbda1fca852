/*
 * Keeps an objective indicator and its distance text in step with a scene marker. Enabling starts
 * a repeating update at once if the player exists, or else waits for the spawn event. Each update
 * picks a camera, turns the marker towards it, projects the marker to the screen and lets
 * IndicatorPlacement choose the final position. Disabling ends both the updates and the wait.
 */
#include "missions/CheckpointHighlighter.h"

#include <cmath>

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "missions/IndicatorPlacement.h"
#include "platform/app/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

void CheckpointHighlighter::Start() {
    cam = Camera::main();
    // The near margins are mirrored to the far edges: a width of 1920 with xMin 140 gives xMax
    // 1780.
    xMax = static_cast<float>(Screen::width()) - xMin;
    yMax = static_cast<float>(Screen::height()) - yMin;
}

void CheckpointHighlighter::OnEnable() {
    if (SceneObject* player = GameController::GetPlayer()) {
        StartHighlighting(*player);
    } else {
        EventManager::AddOnPlayerSpawnedEventListener({this, &CheckpointHighlighter::OnPlayerSpawned});
    }
}

void CheckpointHighlighter::OnDisable() {
    CancelInvoke();
    EventManager::RemoveOnPlayerSpawnedEventListener({this, &CheckpointHighlighter::OnPlayerSpawned});
}

void CheckpointHighlighter::OnPlayerSpawned(SceneObject* player) {
    if (player) StartHighlighting(*player);
}

void CheckpointHighlighter::StartHighlighting(SceneObject& player) {
    playerSpawned = true;
    playerTransform = &player;
    InvokeRepeating("HighlightObjective", 0.0f, kPeriod, [this] { HighlightObjective(); });
}

void CheckpointHighlighter::HighlightObjective() {
    // In a car the vehicle's camera may be the one showing the street.
    Camera* camera = Camera::main();
    if (!camera) {
        if (SceneObject* vehicle = GameController::VehicleCamera().get())
            camera = vehicle->GetComponentInChildren<Camera>();
    }
    // With no camera at all this round is skipped, and the indicator stays where it was until the
    // next one.
    if (!camera) return;
    cam = camera;
    const Vector3 eye = camera->transform().position();
    transform().LookAt(eye);
    const Vector3 lens = IndicatorPlacement::LensPoint(*camera, transform().position());
    // The distance is cut, not rounded, so 12.9 reads as 12.
    if (Text* label = distanceText.get())
        label->SetText(fmt::format("{}", static_cast<int>(std::trunc(Vector3::Distance(transform().position(), eye)))));
    RectTransform* rect = objectiveRect.get();
    if (!rect) return;
    // Start may not have run yet when the first placement comes from OnEnable.
    if (xMax <= 0.0f || yMax <= 0.0f) Start();
    // This relies on the LookAt above: the marker's forward now points at the eye, so it opposes
    // the camera's forward when the marker is ahead. Straight ahead the product is -1, straight
    // behind it is +1.
    const bool inFront = Vector3::Dot(transform().forward(), camera->transform().forward()) < 0.0f;
    rect->SetScreenPosition(IndicatorPlacement::Highlighter(lens, {xMin, yMin, xMax, yMax}, inFront));
}

}  // namespace rp
