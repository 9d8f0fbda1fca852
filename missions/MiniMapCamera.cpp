/*
 * Eases a stored world position towards the player in LateUpdate, looking the player up again
 * while the reference is empty.
 */
#include "missions/MiniMapCamera.h"

#include "core/GameController.h"
#include "platform/math/Mathf.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

void MiniMapCamera::Start() {
    playerTransform = GameController::GetPlayer();
    glide_ = transform().position();
}

void MiniMapCamera::LateUpdate() {
    if (!playerTransform) playerTransform = GameController::GetPlayer();
    const SceneObject* player = playerTransform.get();
    if (!player) return;
    const Vector3 p = player->transform().position();
    const Vector3 target{p.x, glide_.y, p.z};
    // A 0.02 s frame closes 20% of the gap; from 0.1 s the clamp prevents overshooting.
    glide_ = glide_ + (target - glide_) * Mathf::Clamp01(Time::deltaTime() * kCatchUp);
    transform().SetPosition(glide_);
}

}  // namespace rp
