/*
 * Looks up the gun holder and hands its object to a new EquipingSystem, or null when there is
 * none.
 */
#include "content/prefabs/PlayerGuns.h"

#include "content/prefabs/PlayerAiming.h"
#include "platform/scene/SceneObject.h"
#include "player/EquipingSystem.h"

namespace rp {

void AddPlayerGuns(SceneObject& player) {
    Transform* holder = PlayerAiming::GunHolder(player);
    player.AddComponent<EquipingSystem>().gunHolder = holder ? &holder->gameObject() : nullptr;
}

}  // namespace rp
