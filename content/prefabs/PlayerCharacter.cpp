/*
 * Assembles the player component by component and wraps that assembly in prefabs, one per
 * character record. Make stores the record in the prefab, and Build does the work when the prefab
 * is given a root object. The order in Build matters. The rig comes first because the chest, the
 * fists and the gun holder hang on its bones. The locomotion controller precedes the aiming parts
 * and the revive offer, and the gun slots come after aiming, whose holder they look up.
 */
#include "content/prefabs/PlayerCharacter.h"

#include <memory>
#include <string>

#include "content/prefabs/CharacterModel.h"
#include "content/prefabs/PlayerAiming.h"
#include "content/prefabs/PlayerFists.h"
#include "content/prefabs/PlayerGuns.h"
#include "content/prefabs/PlayerMinimapCamera.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/HumanTemplates.h"
#include "core/CharacterData.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/DriveVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/HumanoidBody.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "player/ThirdPersonController.h"

namespace rp::PlayerCharacter {

namespace {

constexpr float kCapsuleHeight = 1.8f;
constexpr float kCapsuleRadius = 0.28f;
constexpr std::int32_t kMaxHealth = 100;  // the HUD bar's full scale
constexpr std::int32_t kLowHealth = 20;

// The clips come from the audio service; a headless run without one simply stays quiet.
std::shared_ptr<const AudioClip> Clip(std::string_view name) {
    AudioSystem* audio = Engine::Current().GetService<AudioSystem>();
    return audio ? audio->clips().Get(name) : nullptr;
}

void Build(SceneObject& root, const CharacterData& character) {
    root.SetTag("Player");
    root.SetLayer(LayerIndex::CharacterLayer);

    HumanoidRig& rig = CharacterModel::Dress(root, character);

    CharacterController& capsule = root.AddComponent<CharacterController>();
    capsule.SetHeight(kCapsuleHeight);
    capsule.SetRadius(kCapsuleRadius);
    // The centre lies at half the height, 0.9, so the capsule stands on the root's origin at the
    // feet instead of sinking halfway into the ground.
    capsule.SetCenter({0.0f, kCapsuleHeight * 0.5f, 0.0f});

    HumanTemplates::AddCrowdObstacle(root);

    // The animator and the voice below must be in place before PlayerFists::Build, which expects
    // both on the player.
    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(SharedHumanoidController());

    AudioSource& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1.0f;

    // Health first: its own death reaction runs before the controller decides about a revive.
    Health& health = root.AddComponent<Health>();
    health.stats.health = kMaxHealth;
    health.stats.maxHealth = kMaxHealth;
    health.stats.lowHealth = kLowHealth;
    // A missing clip is kept out of the list, while single fields such as deathSFX simply take the
    // null.
    if (auto hurt = Clip(ClipLibrary::kHurt)) health.hurtSFX.push_back(hurt);
    health.deathSFX = Clip(ClipLibrary::kDeath);

    SceneObject& cameraTarget = SceneObject::Create(std::string(kCameraTargetName), &root.transform());
    cameraTarget.transform().SetLocalPosition({0.0f, kCameraTargetHeight, 0.0f});
    // A rig without a chest bone leaves hitPoint at its default.
    if (Transform* chest = rig.bone(HumanBone::Chest)) health.hitPoint = &chest->gameObject();

    ThirdPersonController& controller = root.AddComponent<ThirdPersonController>();
    controller.VeyraCameraTarget = &cameraTarget;
    controller.Sensitivity = kLookSensitivity;
    // The ground probe must not find the character's own capsule.
    controller.GroundLayers = ~LayerMask::Of(LayerIndex::CharacterLayer);
    // The list ends up with between zero and four steps, in this order, because a clip that is not
    // found is skipped.
    for (std::string_view step :
         {ClipLibrary::kFootstep1, ClipLibrary::kFootstep2, ClipLibrary::kFootstep3, ClipLibrary::kFootstep4}) {
        if (auto clip = Clip(step)) controller.footStepSFX.push_back(clip);
    }
    controller.jumpSFX = Clip(ClipLibrary::kJump);
    controller.landSFX = Clip(ClipLibrary::kLanding);
    PlayerFists::Build(root, rig);
    PlayerAiming::Build(root, rig);
    AddPlayerGuns(root);
    OfferRevive(controller);
    root.AddComponent<DriveVehicle>();
    AddPlayerMinimapCamera(root);
}

}  // namespace

Prefab Make(const CharacterData& character) {
    // The record is captured by value, so the prefab stays usable after the caller's list is gone.
    return {"Player " + character.CharacterName, [character](SceneObject& root) { Build(root, character); }};
}

std::vector<Prefab> MakeAll(const std::vector<CharacterData>& characters) {
    std::vector<Prefab> prefabs;
    prefabs.reserve(characters.size());
    // Position i comes from characters[i]. Nothing is sorted or skipped here, so a character id
    // indexes the result only if the caller passes the records in id order.
    for (const CharacterData& c : characters) prefabs.push_back(Make(c));
    return prefabs;
}

}  // namespace rp::PlayerCharacter
