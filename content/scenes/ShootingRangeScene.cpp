#include "content/scenes/ShootingRangeScene.h"

#include <memory>
#include <string>

#include "ai/HumanAI.h"
#include "content/GameContent.h"
#include "content/prefabs/Crosshair.h"
#include "content/prefabs/PlayerAiming.h"
#include "content/prefabs/PlayerCharacter.h"
#include "content/prefabs/Widgets.h"
#include "core/EventManager.h"
#include "core/LayerIndex.h"
#include "packages/vehicles/PlayerCamera.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/HumanoidBody.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "weapons/GunInfo.h"
#include "weapons/GunModel.h"
#include "weapons/PlayerWeapon.h"

namespace rp {

namespace {

constexpr float kHumanHeight = 1.8f;
// Enough to stand a long burst of the range gun.
constexpr std::int32_t kGangsterHealth = 1000;

SceneObject& Slab(const std::string& name, Transform* parent, Color color, Vector3 position, Vector3 size) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(size);
    o.AddComponent<MeshRenderer>(PrimitiveType::Box, color);
    return o;
}

// A carbine-sized box: grip at the origin, barrel ahead along +Z, the named points a gun has.
Prefab BoxGunModel() {
    return Prefab{
        "BoxGun", [](SceneObject& root) {
            Slab("Body", &root.transform(), {0.12f, 0.12f, 0.13f}, {0.0f, 0.03f, 0.2f}, {0.06f, 0.09f, 0.55f});
            Slab("Grip", &root.transform(), {0.2f, 0.16f, 0.1f}, {0.0f, -0.04f, 0.0f}, {0.04f, 0.1f, 0.05f});
            SceneObject& muzzle = SceneObject::Create(std::string(GunModel::kMuzzle), &root.transform());
            muzzle.transform().SetLocalPosition({0.0f, 0.03f, 0.48f});
            SceneObject& grip = SceneObject::Create(std::string(GunModel::kLeftHandTarget), &root.transform());
            grip.transform().SetLocalPosition({0.0f, -0.02f, 0.3f});
            SceneObject& flash = Slab(std::string(GunModel::kMuzzleFlash), &root.transform(), {1.0f, 0.8f, 0.3f},
                                      {0.0f, 0.03f, 0.52f}, {0.08f, 0.08f, 0.08f});
            flash.SetActive(false);
        }};
}

SceneObject& Gangster(const std::string& name, Vector3 at) {
    SceneObject& root = SceneObject::Create(name);
    root.SetLayer(LayerIndex::CharacterLayer);
    root.transform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, 180.0f, 0.0f));
    HumanoidRig& rig = BuildHumanoidRig(root);
    BodyColors colors;
    colors.shirt = {0.15f, 0.15f, 0.17f};
    DressHumanoid(rig, colors);
    root.AddComponent<Animator>().SetController(SharedHumanoidController());
    BoxCollider& body = root.AddComponent<BoxCollider>();
    body.SetSize({0.6f, kHumanHeight, 0.6f});
    body.SetCenter({0.0f, kHumanHeight * 0.5f, 0.0f});
    Health& health = root.AddComponent<Health>();
    health.stats.health = health.stats.maxHealth = kGangsterHealth;
    health.useHitReaction = false;
    if (Transform* chest = rig.bone(HumanBone::Chest)) health.hitPoint = &chest->gameObject();
    HumanAI& human = root.AddComponent<HumanAI>();
    human.SetState(AIState::Chase);
    return root;
}

/// Hands the player the range gun once everyone has started, as picking one up would.
class RangeOfficer : public Component {
public:
    Ref<SceneObject> player;

    void Start() override {
        Invoke("Arm", 0.1f, [this] { Arm(); });
    }

private:
    void Arm() {
        SceneObject* p = player.get();
        Transform* holder = p ? PlayerAiming::GunHolder(*p) : nullptr;
        if (!holder) return;
        auto info = std::make_shared<GunInfo>();
        info->gunAnimID = kRifleGunAnimId;
        info->data.gunName = GunName::Carbine;
        info->data.specs.damage = 5;
        info->data.specs.fireRate = 0.12f;
        info->model = BoxGunModel();
        PlayerWeapon& gun = PlayerWeapon::Attach(info, *holder);
        gun.gameObject().SetActive(true);
        EventManager::InvokeOnPickItemEvent(&gun);
    }
};

}  // namespace

void BuildShootingRangeScene(Scene& /*scene*/, const GameContent& content) {
    LayerIndex::SetUp();
    SceneObject& sun = SceneObject::Create("Sun");
    sun.transform().SetEulerAngles({48.0f, -40.0f, 0.0f});
    sun.AddComponent<Light>();

    SceneObject& camera = SceneObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().farClipPlane = 300.0f;
    camera.AddComponent<CameraBrain>();
    BuildPlayerCameraRig();

    SceneObject& ground = Slab("Ground", nullptr, {0.36f, 0.4f, 0.34f}, {0.0f, -0.5f, 20.0f}, {60.0f, 1.0f, 80.0f});
    ground.SetLayer(LayerIndex::GroundLayer);
    ground.AddComponent<BoxCollider>();
    SceneObject& backstop = Slab("Backstop", nullptr, {0.55f, 0.5f, 0.42f}, {0.0f, 2.0f, 24.0f}, {30.0f, 4.0f, 1.0f});
    backstop.AddComponent<BoxCollider>();

    // The first stands where the aim camera's centre looks, so holding fire locks him.
    Gangster("Gangster A", {0.6f, 0.0f, 10.0f});
    Gangster("Gangster B", {-2.5f, 0.0f, 14.0f});
    Gangster("Gangster C", {3.5f, 0.0f, 17.0f});

    SceneObject& hud = Widgets::Canvas("HUD");
    BuildCrosshair(hud.transform());

    if (content.characters.empty()) return;
    SceneObject& player = Instantiate(PlayerCharacter::Make(content.characters.front()), Vector3::zero());
    SceneObject::Create("RangeOfficer").AddComponent<RangeOfficer>().player = &player;
}

}  // namespace rp
