/*
 * Each late update moves the object onto the player, or leaves it where it last stood when there
 * is none.
 */
#include "content/prefabs/StayWithPlayer.h"

#include "core/GameController.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void StayWithPlayer::LateUpdate() {
    if (SceneObject* p = GameController::GetPlayer()) transform().SetPosition(p->transform().position());
}

}  // namespace rp
