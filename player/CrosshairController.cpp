/*
 * Moves and colours the crosshair widget from two sources: a per-frame poll of
 * ThirdPersonShooterController's locked target, and events that report a detected walker, a death
 * or a change of visibility. Update does the gliding through Follow, while the event handlers just
 * set the colour, the tracked target or the home position. Start has to run while the widget is
 * still at its resting place, since that position is what GoHome restores.
 */
#include "player/CrosshairController.h"

#include "ai/HumanAI.h"
#include "core/EventManager.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/Health.h"
#include "player/ThirdPersonShooterController.h"

namespace rp {

namespace {
void Paint(const Ref<Image>& image, const Color& color) {
    if (Image* i = image.get()) i->color = color;
}
}  // namespace

void CrosshairController::Start() {
    if (RectTransform* rect = crosshairRect.get()) {
        // The image is taken from the widget itself, replacing a value set earlier; Paint does
        // nothing while this reference is empty.
        crossImage = rect->GetComponent<Image>();
        defaultPos = rect->anchoredPosition();
    }
    cam = Camera::main();
}

void CrosshairController::OnEnable() {
    EventManager::AddOnTargetDetectedEventListener({this, &CrosshairController::OnTargetDetected});
    EventManager::AddOnCrosshairActivationEventListener({this, &CrosshairController::OnCrosshairActivation});
}

void CrosshairController::OnDisable() {
    EventManager::RemoveOnTargetDetectedEventListener({this, &CrosshairController::OnTargetDetected});
    EventManager::RemoveOnCrosshairActivationEventListener({this, &CrosshairController::OnCrosshairActivation});
}

void CrosshairController::Update() {
    if (ThirdPersonShooterController::hasTarget() && ThirdPersonShooterController::TargetIsInRange()) {
        HumanAI* first = ThirdPersonShooterController::FirstTarget();
        target = first->hitTransform ? first->hitTransform : Ref<SceneObject>(&first->gameObject());
        Follow(target->transform().position());
        Paint(crossImage, Color::red());
    } else if (target) {
        // Clearing target makes this branch run once per lost target, so later frames leave the
        // widget alone. The return home is a jump, not a glide.
        Paint(crossImage, Color::white());
        target = nullptr;
        GoHome();
    }
}

void CrosshairController::Follow(const Vector3& world) {
    RectTransform* rect = crosshairRect.get();
    Camera* camera = cam.get();
    if (!rect || !camera) return;
    Canvas* canvas = rect->canvas();
    if (!canvas) return;
    // The gap is measured in screen pixels, from where the widget's pivot is drawn now; the
    // projection's depth plays no part, so the widget stays flat on the screen.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Rect drawn = rect->pixelRect();
    // The pivot is a fraction of the drawn rect: with x 100, width 40 and pivot 0.5 it lies at
    // 120.
    const Vector2 pivot{drawn.x + drawn.width * rect->pivot.x, drawn.y + drawn.height * rect->pivot.y};
    const Vector2 gap = Vector2{screen.x, screen.y} - pivot;
    // At 60 frames a second this closes 9/60 = 0.15 of the gap per frame. A frame longer than 1/9
    // s would give more than 1 and overshoot the target without the clamp.
    const float t = Mathf::Clamp01(kFollowRate * Time::deltaTime());
    rect->SetAnchoredPosition(rect->anchoredPosition() + canvas->ScreenToCanvas(gap * t));
}

void CrosshairController::GoHome() {
    if (RectTransform* rect = crosshairRect.get()) rect->SetAnchoredPosition(defaultPos);
}

void CrosshairController::OnTargetDetected(Health* health) {
    if (!health) return;
    target = &health->hitTransform().gameObject();
    Paint(crossImage, Color::red());
    detecting = true;
    // The walker's check repeats every tenth of a second of a chase: listen to his death once.
    health->stats.onDeath.Remove({this, &CrosshairController::OnTargetDeath});
    health->stats.onDeath.Add({this, &CrosshairController::OnTargetDeath});
}

void CrosshairController::OnTargetDeath() {
    detecting = false;
    GoHome();
    Paint(crossImage, Color::white());
}

void CrosshairController::OnCrosshairActivation(bool value) {
    if (RectTransform* rect = crosshairRect.get()) rect->gameObject().SetActive(value);
}

}  // namespace rp
