/*
 * Follows the live virtual camera with the component's own object. LateUpdate notices a change of
 * live camera and advances the blend clock, and Place turns that state into a pose, applies it and
 * then settles whether the character is hidden. Place can run again in the same frame because it
 * leaves the clock alone.
 */
#include "platform/render/CameraBrain.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

void CameraBrain::LateUpdate() {
    VirtualCamera* now = VirtualCamera::live();
    if (!now) {
        ShowHidden();
        live_.reset();
        hasLive_ = false;
        blending_ = false;
        return;
    }
    if (now != live_.get()) {
        // Blend from the old camera as it keeps moving; a blend cut short starts again from the
        // pose the camera holds now.
        Camera* cam = GetComponent<Camera>();
        from_ = {transform().position(), transform().rotation(), cam ? cam->fieldOfView : now->fieldOfView};
        // Reads `blending_` and `live_` before they are overwritten below. With no old camera to
        // follow, `from_` stays the fixed pose taken above.
        fromCamera_ = blending_ ? nullptr : live_;
        // The first live camera after none is cut to, since there is nothing to blend from.
        blending_ = hasLive_ && blendTime > 0.0f;
        elapsed_ = 0.0f;
        live_ = now;
        hasLive_ = true;
    }
    if (blending_) {
        elapsed_ += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (elapsed_ >= blendTime) blending_ = false;
    }
    Place();
}

void CameraBrain::Place() {
    VirtualCamera* now = live_.get();
    if (!now) return;
    CameraState target = now->State();
    if (!blending_) {
        Apply(target);
    } else {
        // Refreshed on each call, so the blend's start moves with the old camera; if that camera
        // is gone, its last state stays in use.
        if (VirtualCamera* old = fromCamera_.get()) from_ = old->State();
        Apply(CameraState::Blend(from_, target, elapsed_ / blendTime));
    }
    HideCloseCharacter();
}

void CameraBrain::OnDisable() { ShowHidden(); }

void CameraBrain::HideCloseCharacter() {
    VirtualCamera* now = live_.get();
    SceneObject* character = now ? now->hiddenWhenClose.get() : nullptr;
    // Measured from the pose Apply has just set, so this must run after it.
    if (!character || !now->TooClose(transform().position())) {
        ShowHidden();
        return;
    }
    // Another character may still be hidden from the previous live camera; show it before its
    // reference is replaced.
    if (hidden_.get() != character) ShowHidden();
    hidden_ = character;
    // Every frame while close, so a gun taken up meanwhile is hidden with the hand holding it.
    for (Renderer* r : character->GetComponentsInChildren<Renderer>(true)) r->drawnInViews = false;
}

void CameraBrain::ShowHidden() {
    if (SceneObject* character = hidden_.get()) {
        for (Renderer* r : character->GetComponentsInChildren<Renderer>(true)) r->drawnInViews = true;
    }
    hidden_.reset();
}

void CameraBrain::Apply(const CameraState& s) {
    transform().SetPositionAndRotation(s.position, s.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = s.fieldOfView;
}

}  // namespace rp
