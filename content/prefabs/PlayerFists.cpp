#include "content/prefabs/PlayerFists.h"

#include <memory>
#include <string_view>
#include <utility>

#include "core/LayerIndex.h"
#include "core/PunchSFX.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "player/FightingSystem.h"
#include "player/HitDetectSystem.h"

namespace rp::PlayerFists {

namespace {

// Humans stand on the built-in layers, which the default layer meets; so do the ground and the
// props, which carry no health and are let be. The default layer also keeps the volumes out of
// the districts' streaming volumes, which meet only the player's own layer and the vehicles'.
constexpr int kHitVolumeLayer = 0;

std::shared_ptr<const AudioClip> Clip(std::string_view name) {
    AudioSystem* audio = Engine::Current().GetService<AudioSystem>();
    return audio ? audio->clips().Get(name) : nullptr;
}

Ref<HitDetectSystem> MakeHitVolume(HumanoidRig& rig, HumanBone bone, const char* name, float radius, int damage,
                                   HitVolume kind) {
    Transform* parent = rig.bone(bone);
    if (!parent) return {};
    SceneObject& volume = SceneObject::Create(name, parent);
    volume.SetLayer(kHitVolumeLayer);
    // Centred on the knuckles or the toe cap: the middle of the bone's short last segment.
    volume.transform().SetLocalPosition({0.0f, -0.5f * BoneInfo(bone).length, 0.0f});
    SphereCollider& sphere = volume.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    HitDetectSystem& hit = volume.AddComponent<HitDetectSystem>();
    hit.ignoreLayerIndex = LayerIndex::CharacterLayer;
    hit.damageAmount = damage;
    hit.volume = kind;
    return &hit;
}

}  // namespace

void Build(SceneObject& player, HumanoidRig& rig) {
    FightingSystem& fighting = player.AddComponent<FightingSystem>();
    for (auto [bone, name] :
         {std::pair{HumanBone::LeftHand, "LeftFist"}, std::pair{HumanBone::RightHand, "RightFist"}}) {
        if (auto fist = MakeHitVolume(rig, bone, name, kFistRadius, kFistDamage, HitVolume::Hand)) {
            fighting.hands.push_back(fist);
        }
    }
    fighting.foot = MakeHitVolume(rig, HumanBone::RightFoot, "RightFootHit", kFootRadius, kFootDamage, HitVolume::Foot);

    // The fighting clips call these by name at the moment each blow lands.
    PunchSFX& sounds = player.AddComponent<PunchSFX>();
    sounds.firstPunchSFX = Clip(ClipLibrary::kPunch1);
    sounds.secondPunchSFX = Clip(ClipLibrary::kPunch2);
    sounds.firstKickSFX = Clip(ClipLibrary::kKick1);
    sounds.secondKickSFX = Clip(ClipLibrary::kKick2);
}

}  // namespace rp::PlayerFists
