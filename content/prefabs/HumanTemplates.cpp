/*
 * Turns a look index and an optional gun into a prefab for one person of the city. The public
 * functions pick the look at once and keep it with the gun in the prefab's lambda, which runs
 * Build on each new root object. Build raises the rig first, because the clothes, headwear, fists,
 * hit point and gun all hang on its bones, then adds the body, agent, animator, voice, health and
 * AI. Arming comes last, since it changes the AI and shooting components made before it.
 * Pedestrians and gangsters share this path and differ in their list of looks and their AI class.
 */
#include "content/prefabs/HumanTemplates.h"

#include <array>
#include <string>

#include "ai/AIShootingSystem.h"
#include "ai/GangsterAI.h"
#include "ai/HumanAI.h"
#include "content/prefabs/BloodPool.h"
#include "content/prefabs/StreetPickups.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/anim/HumanoidRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "player/Dollar.h"
#include "player/Health.h"
#include "player/HitDetectSystem.h"
#include "weapons/AIWeapon.h"
#include "weapons/GunInfo.h"
#include "weapons/GunModel.h"

namespace rp::HumanTemplates {

namespace {

constexpr float kCapsuleHeight = 1.8f;
constexpr float kCapsuleRadius = 0.3f;
// Slightly wider than the capsule (0.35 against 0.3), so agents that keep their radius clear of a
// wall leave the collider 0.05 short of it.
constexpr float kAgentRadius = 0.35f;
constexpr float kFistRadius = 0.12f;
constexpr std::int32_t kPunchDamage = 10;

constexpr Color kSkinLight{0.87f, 0.68f, 0.54f};
constexpr Color kSkinMid{0.72f, 0.52f, 0.38f};
constexpr Color kSkinDark{0.42f, 0.28f, 0.19f};
constexpr Color kHairBlack{0.06f, 0.05f, 0.05f};
constexpr Color kHairBrown{0.30f, 0.18f, 0.09f};
constexpr Color kHairBlond{0.78f, 0.64f, 0.36f};
constexpr Color kHairGrey{0.62f, 0.60f, 0.58f};
constexpr Color kBlackShoes{0.07f, 0.06f, 0.06f};
constexpr Color kWhiteShoes{0.88f, 0.88f, 0.86f};
// Gang colours: what tells a gangster from a passer-by in dark clothes.
constexpr Color kGangRed{0.78f, 0.06f, 0.07f};
// The first two gangster looks wear red and the last two purple.
constexpr Color kGangPurple{0.45f, 0.10f, 0.62f};

// Each entry gives skin, hair, shirt, trousers and shoes, then the headwear, its colour, height
// and girth. Looks without a hat leave the colour as {}, which is harmless because DressHead reads
// it for caps, beanies and bandanas only.
constexpr std::array<Look, 8> kPedestrians{{
    {{kSkinLight, kHairBrown, {0.85f, 0.22f, 0.18f}, {0.20f, 0.25f, 0.45f}, kWhiteShoes},
     Headwear::ShortHair,
     {},
     1.0f,
     1.0f},
    {{kSkinDark, kHairBlack, {0.95f, 0.80f, 0.20f}, {0.30f, 0.30f, 0.32f}, kBlackShoes},
     Headwear::Cap,
     {0.15f, 0.35f, 0.80f},
     1.04f,
     1.05f},
    {{kSkinMid, kHairBlond, {0.35f, 0.70f, 0.45f}, {0.55f, 0.45f, 0.32f}, kBlackShoes},
     Headwear::LongHair,
     {},
     0.94f,
     0.95f},
    {{kSkinLight, kHairGrey, {0.80f, 0.80f, 0.78f}, {0.12f, 0.14f, 0.22f}, kBlackShoes},
     Headwear::Bald,
     {},
     0.98f,
     1.15f},
    {{kSkinMid, kHairBlack, {0.90f, 0.45f, 0.65f}, {0.18f, 0.22f, 0.40f}, kWhiteShoes},
     Headwear::Beanie,
     {0.95f, 0.55f, 0.10f},
     0.96f,
     1.0f},
    {{kSkinDark, kHairBrown, {0.20f, 0.55f, 0.75f}, {0.62f, 0.58f, 0.50f}, kWhiteShoes},
     Headwear::LongHair,
     {},
     1.02f,
     0.95f},
    {{kSkinLight, kHairBlack, {0.55f, 0.30f, 0.15f}, {0.25f, 0.28f, 0.22f}, kBlackShoes},
     Headwear::Cap,
     {0.85f, 0.85f, 0.82f},
     1.07f,
     1.08f},
    {{kSkinMid, kHairBrown, {0.95f, 0.95f, 0.92f}, {0.35f, 0.20f, 0.20f}, kBlackShoes},
     Headwear::Beanie,
     {0.20f, 0.55f, 0.30f},
     0.92f,
     1.12f},
}};

constexpr std::array<Look, 4> kGangsters{{
    {{kSkinMid, kHairBlack, {0.10f, 0.10f, 0.11f}, {0.13f, 0.13f, 0.15f}, kBlackShoes},
     Headwear::Bandana,
     kGangRed,
     1.03f,
     1.10f},
    {{kSkinDark, kHairBlack, {0.16f, 0.15f, 0.17f}, {0.08f, 0.08f, 0.09f}, kWhiteShoes},
     Headwear::Cap,
     kGangRed,
     1.05f,
     1.12f},
    {{kSkinLight, kHairBrown, {0.12f, 0.12f, 0.14f}, {0.20f, 0.20f, 0.22f}, kBlackShoes},
     Headwear::Bandana,
     kGangPurple,
     1.0f,
     1.05f},
    {{kSkinMid, kHairBlack, {0.09f, 0.09f, 0.10f}, {0.14f, 0.14f, 0.16f}, kBlackShoes},
     Headwear::Cap,
     kGangPurple,
     1.06f,
     1.15f},
}};

// Wraps any index, negative ones too, into the list. In C++ the remainder keeps the sign of the
// dividend, hence the second step: with 8 looks, -3 % 8 is -3, adding 8 gives 5, and the last %
// leaves 5; index 8 gives 0 + 8 = 8 and wraps to 0. The list must not be empty, as its size is the
// divisor.
const Look& Pick(std::span<const Look> looks, int index) {
    const int n = static_cast<int>(looks.size());
    return looks[static_cast<std::size_t>(((index % n) + n) % n)];
}

// Offset, angles and scale are local to the head bone, so the piece follows the head's animation
// and the person's overall size.
void Piece(Transform& head, const char* name, PrimitiveType shape, Vector3 offset, Vector3 scale, Color color,
           Vector3 euler = Vector3::zero()) {
    SceneObject& part = SceneObject::Create(name, &head);
    part.transform().SetLocalPosition(offset);
    part.transform().SetLocalEulerAngles(euler);
    part.transform().SetLocalScale(scale);
    part.AddComponent<MeshRenderer>(shape, color);
}

// The dressed body already wears a short hair dome; headwear goes over it or replaces its colour.
void DressHead(HumanoidRig& rig, const Look& look) {
    Transform* head = rig.bone(HumanBone::Head);
    if (!head) return;
    const Color hair = look.colors.hair;
    switch (look.headwear) {
        // Nothing to add for either: Build has already given a bald head's hair the colour of its
        // skin.
        case Headwear::Bald:
        case Headwear::ShortHair:
            break;
        case Headwear::LongHair:
            Piece(*head, "LongHair", PrimitiveType::Box, {0.0f, 0.06f, -0.08f}, {0.23f, 0.3f, 0.09f}, hair);
            break;
        case Headwear::Cap:
            Piece(*head, "CapCrown", PrimitiveType::Sphere, {0.0f, 0.2f, -0.01f}, {0.235f, 0.14f, 0.24f}, look.hat);
            Piece(*head, "CapBrim", PrimitiveType::Box, {0.0f, 0.19f, 0.12f}, {0.2f, 0.025f, 0.13f}, look.hat);
            break;
        case Headwear::Beanie:
            Piece(*head, "Beanie", PrimitiveType::Sphere, {0.0f, 0.2f, -0.015f}, {0.24f, 0.2f, 0.24f}, look.hat);
            break;
        case Headwear::Bandana:
            // A cylinder stands along Y, so a small Y scale flattens it into a band around the
            // head; the knot sits behind, on the -Z side.
            Piece(*head, "Bandana", PrimitiveType::Cylinder, {0.0f, 0.19f, -0.005f}, {0.235f, 0.035f, 0.245f},
                  look.hat);
            Piece(*head, "BandanaKnot", PrimitiveType::Box, {0.0f, 0.18f, -0.13f}, {0.06f, 0.05f, 0.06f}, look.hat,
                  {20.0f, 0.0f, 0.0f});
            break;
    }
}

// Makes a punching trigger as a child of the hand bone, so it travels with the animated arm. The
// layer it ignores is the one all these people are built on. Build keeps the address of the
// returned component in the AI's list of hands.
HitDetectSystem& Fist(HumanoidRig& rig, HumanBone hand, const char* name) {
    Transform* bone = rig.bone(hand);
    SceneObject& fist = SceneObject::Create(name, bone);
    fist.SetLayer(kLayer);
    fist.transform().SetLocalPosition({0.0f, -0.06f, 0.0f});
    fist.AddComponent<SphereCollider>().SetRadius(kFistRadius);
    HitDetectSystem& hit = fist.AddComponent<HitDetectSystem>();
    hit.ignoreLayerIndex = kLayer;
    hit.damageAmount = kPunchDamage;
    return hit;
}

// Hangs the gun under the right hand and ties weapon, shooting system and AI together. `gun` must
// not be null; Build checks that. On a rig without a right hand it returns before touching the AI,
// so the person stays unarmed rather than half armed.
void Arm(HumanoidRig& rig, HumanAI& ai, AIShootingSystem& shooting, const std::shared_ptr<GunInfo>& gun) {
    Transform* hand = rig.bone(HumanBone::RightHand);
    if (!hand) return;
    SceneObject& holder = SceneObject::Create(std::string(kGunHolderName), hand);
    // Barrel forward out of the fist: the hand bone hangs down its -Y axis.
    holder.transform().SetLocalPosition({0.0f, -0.08f, 0.03f});
    // A quarter turn about X takes the model's +Z, where its barrel points, to the hand's -Y, and
    // the model's top (+Y) to the hand's +Z.
    holder.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    SceneObject& model = GunModel::Build(*gun, holder.transform());
    // The weapon takes the sound source beside it when it wakes: shots sound from the gun.
    AudioSource& shots = model.AddComponent<AudioSource>();
    shots.playOnAwake = false;
    shots.spatialBlend = 1.0f;
    AIWeapon& weapon = model.AddComponent<AIWeapon>();
    // The gun data is shared, not copied: everyone built from the same prefab refers to the same
    // GunInfo.
    weapon.gunInfo = gun;
    // Both points are looked up inside this model, so they move with the gun in the hand.
    weapon.bulletSpawnPoint = GunModel::Muzzle(model);
    weapon.IKTarget = GunModel::LeftHandTarget(model);
    shooting.currentGun = &weapon;
    ai.hasGun = true;
    // Armed humans open fire from further away than they punch.
    ai.reachingDistance = 10.0f;
}

enum class Kind { Pedestrian, Gangster };

// Assembles one person on `root`. A null `gun` leaves him unarmed. The steps that use bones rely
// on the rig made near the top.
void Build(SceneObject& root, Kind kind, const Look& look, const std::shared_ptr<GunInfo>& gun, AIState initial) {
    root.SetLayer(kLayer);
    // Girth multiplies height instead of replacing it, so a taller person is also broader. The
    // first gangster, height 1.03 and girth 1.10, gets 1.133 across and 1.03 up.
    root.transform().SetLocalScale({look.girth * look.height, look.height, look.girth * look.height});

    HumanoidRig& rig = BuildHumanoidRig(root);
    // The body always has its hair dome, so for a bald look the skin colour goes into the hair
    // slot as well and the dome reads as bare scalp.
    DressHumanoid(rig, look.headwear == Headwear::Bald
                           ? BodyColors{look.colors.skin, look.colors.skin, look.colors.shirt, look.colors.trousers,
                                        look.colors.shoes}
                           : look.colors);
    DressHead(rig, look);

    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetHeight(kCapsuleHeight);
    capsule.SetRadius(kCapsuleRadius);
    // The centre is at half the height, 0.9, which puts the bottom of the capsule at the root's
    // origin, at the feet.
    capsule.SetCenter({0.0f, kCapsuleHeight * 0.5f, 0.0f});
    // Moved by its agent, never by forces: kinematic, so triggers and bullets see it where it is.
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);

    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.SetRadius(kAgentRadius);
    agent.SetHeight(kCapsuleHeight);

    Animator& animator = root.AddComponent<Animator>();
    animator.SetController(SharedHumanoidController());

    AudioSource& voice = root.AddComponent<AudioSource>();
    voice.playOnAwake = false;
    voice.spatialBlend = 1.0f;

    Health& health = root.AddComponent<Health>();
    // Without a chest bone the hit point keeps its default.
    if (Transform* chest = rig.bone(HumanBone::Chest)) health.hitPoint = &chest->gameObject();

    // Unarmed people carry one too, empty: the state machine asks every human for its gunfire.
    AIShootingSystem& shooting = root.AddComponent<AIShootingSystem>();

    // GangsterAI is a HumanAI, so the settings below go through the base reference and apply to
    // both kinds.
    HumanAI& ai = kind == Kind::Gangster ? root.AddComponent<GangsterAI>() : root.AddComponent<HumanAI>();
    ai.walkSpeed = 1.4f;
    ai.runSpeed = 5.0f;
    ai.currentState = initial;
    ai.autoPickChildWaypoints = true;
    // The left fist comes first, the right second. The pointers refer to components under this
    // person's own hand bones.
    ai.hands = {&Fist(rig, HumanBone::LeftHand, "LeftFist"), &Fist(rig, HumanBone::RightHand, "RightFist")};
    // Only templates are stored here; no cash or blood appears while the person is being built.
    ai.dollarTemplate = CashNote(Dollar::kDroppedLifeSeconds);
    ai.bloodGrowingEffectTemplate = BloodPool();
    // Must follow the AI's set-up: Arm writes `hasGun` and a longer reach into it and hands the
    // weapon to the shooting system.
    if (gun) Arm(rig, ai, shooting, gun);
}

}  // namespace

// Both spans view constant arrays that last for the whole program, so callers may keep them.
std::span<const Look> PedestrianLooks() { return kPedestrians; }
std::span<const Look> GangsterLooks() { return kGangsters; }

// The look is chosen now and copied into the lambda, so every person made from this prefab is
// dressed alike; variety needs a prefab per look. The lambda also shares ownership of the gun,
// keeping it alive as long as the prefab can still build.
Prefab Pedestrian(int look, std::shared_ptr<GunInfo> gun) {
    const Look chosen = Pick(kPedestrians, look);
    return {gun ? "ArmedPedestrian" : "Pedestrian",
            [chosen, gun](SceneObject& root) { Build(root, Kind::Pedestrian, chosen, gun, AIState::Patroll); }};
}

// Works as Pedestrian does, but wraps the index over the four gangster looks, so index 5 gives the
// second.
Prefab Gangster(int look, std::shared_ptr<GunInfo> gun) {
    const Look chosen = Pick(kGangsters, look);
    return {gun ? "ArmedGangster" : "Gangster",
            [chosen, gun](SceneObject& root) { Build(root, Kind::Gangster, chosen, gun, AIState::Patroll); }};
}

// Uses the same radius and height as the people's own agents, so the crowd gives this body the
// room it gives one of its own.
void AddCrowdObstacle(SceneObject& body) {
    NavMeshObstacle& obstacle = body.AddComponent<NavMeshObstacle>();
    obstacle.SetRadius(kAgentRadius);
    obstacle.SetHeight(kCapsuleHeight);
}

}  // namespace rp::HumanTemplates
