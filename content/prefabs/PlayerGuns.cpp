#include "content/prefabs/PlayerGuns.h"

#include <string>

#include "platform/anim/HumanoidRig.h"
#include "platform/scene/SceneObject.h"
#include "player/EquipingSystem.h"

namespace rp {

namespace {
Transform* FindUnder(Transform& parent, std::string_view name) {
    for (Transform* child : parent.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindUnder(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void AddPlayerGuns(SceneObject& player, HumanoidRig& rig) {
    Transform* holder = FindUnder(player.transform(), kGunHolderName);
    if (!holder) {
        Transform* hand = rig.bone(HumanBone::RightHand);
        holder = &SceneObject::Create(std::string(kGunHolderName), hand ? hand : &player.transform()).transform();
    }
    player.AddComponent<EquipingSystem>().gunHolder = &holder->gameObject();
}

}  // namespace rp
