#include "content/scenes/ShootingRangeScene.h"

#include <cmath>

#include "ai/HumanAI.h"
#include "content/GameContent.h"
#include "content/scenes/GameplayScene.h"
#include "core/LayerIndex.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/HumanoidBody.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"

namespace rp {

namespace {

constexpr float kHumanHeight = 1.8f;
constexpr float kHumanWidth = 0.6f;
// Metres past the gun, along the line from the spawn: near enough to lock from the pickup,
// far enough that the player does not walk into him on the way.
constexpr float kBeyondTheGun = 6.0f;

// Where the dummy stands and which way he faces: past the first pickup, looking back at the spawn.
// A spawn on top of the pickup leaves no line, so he then stands ahead of the spawn's facing.
CitySpot DummySpot(const CityLayout& city) {
    const Vector3 spawn = city.playerSpawn.position;
    const Vector3 gun = city.pickups.empty() ? spawn : city.pickups.front().spot.position;
    Vector3 along{gun.x - spawn.x, 0.0f, gun.z - spawn.z};
    if (along.sqrMagnitude() < 1e-6f) {
        const float yaw = city.playerSpawn.yaw * Mathf::Deg2Rad;
        along = {std::sin(yaw), 0.0f, std::cos(yaw)};
    }
    along = along.normalized();
    const Vector3 at{gun.x + along.x * kBeyondTheGun, gun.y, gun.z + along.z * kBeyondTheGun};
    const float facing = std::atan2(-along.x, -along.z) * Mathf::Rad2Deg;
    return {"TargetDummy", at, facing};
}

void TargetDummy(const CitySpot& spot) {
    SceneObject& root = SceneObject::Create(spot.name);
    root.SetLayer(LayerIndex::CharacterLayer);
    root.transform().SetPositionAndRotation(spot.position, Quaternion::Euler(0.0f, spot.yaw, 0.0f));
    HumanoidRig& rig = BuildHumanoidRig(root);
    BodyColors plain;
    plain.shirt = {0.62f, 0.6f, 0.55f};
    plain.trousers = {0.3f, 0.28f, 0.25f};
    DressHumanoid(rig, plain);
    root.AddComponent<Animator>().SetController(SharedHumanoidController());
    // One box over the whole body: the aim ray finds the human on the object that holds his AI.
    BoxCollider& body = root.AddComponent<BoxCollider>();
    body.SetSize({kHumanWidth, kHumanHeight, kHumanWidth});
    body.SetCenter({0.0f, kHumanHeight * 0.5f, 0.0f});
    Health& health = root.AddComponent<Health>();
    if (Transform* chest = rig.bone(HumanBone::Chest)) health.hitPoint = &chest->gameObject();
    // Standing idle, he is no threat: looking at him does not lock him, the first shot does.
    root.AddComponent<HumanAI>().SetState(AIState::Idle);
}

}  // namespace

void BuildShootingRangeScene(Scene& scene, const GameContent& content) {
    BuildGameplayScene(scene, content);
    TargetDummy(DummySpot(content.city));
}

}  // namespace rp
