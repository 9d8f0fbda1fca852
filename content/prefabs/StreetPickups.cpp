/*
 * Builds the guns and cash notes that turn above the pavement, and deals them out over the city's
 * pickup spots outside story mode. Both kinds are a still spot object carrying the trigger and the
 * pickup component, with the visible model on a turning child. A gun is placed at once, while a
 * note comes as a prefab to be instantiated wherever one is wanted.
 */
#include "content/prefabs/StreetPickups.h"

#include <string>

#include "content/city/CityLayout.h"
#include "core/PreferenceKeys.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "player/Dollar.h"
#include "player/PickageItem.h"
#include "player/PickupSpin.h"
#include "weapons/GunInfo.h"
#include "weapons/GunModel.h"
#include "weapons/hGun.h"

namespace rp {

namespace {

constexpr std::int32_t kStoryMode = 1;
// Metres: the reach of a pickup's trigger, and how high its model turns above the pavement.
constexpr float kGunReach = 1.2f;
constexpr float kNoteReach = 0.8f;
constexpr float kFloat = 0.9f;

// The turning sits on a child, so the trigger and a gun's glow on the spot itself stay still.
SceneObject& Spinner(SceneObject& spot) {
    SceneObject& spinner = SceneObject::Create("Spin", &spot.transform());
    spinner.transform().SetLocalPosition({0.0f, kFloat, 0.0f});
    spinner.AddComponent<PickupSpin>();
    return spinner;
}

// The sphere is centred at the model's height, not on the ground: a note's 0.8 m reach spans from
// 0.1 m to 1.7 m above its spot.
void Trigger(SceneObject& spot, float reach) {
    SphereCollider& trigger = spot.AddComponent<SphereCollider>();
    trigger.SetRadius(reach);
    trigger.SetCenter({0.0f, kFloat, 0.0f});
    trigger.SetIsTrigger(true);
}

}  // namespace

// `info` must not be null, since both the spot's name and the model are made from it.
SceneObject& PlaceGunPickup(const CitySpot& at, const std::shared_ptr<GunInfo>& info, Transform* parent) {
    SceneObject& spot = SceneObject::Create(at.name + " " + std::string(ToString(info->data.gunName)), parent);
    spot.transform().SetPosition(at.position);
    Trigger(spot, kGunReach);
    PickageItem& offer = spot.AddComponent<PickageItem>();

    SceneObject& glow = SceneObject::Create("Highlight", &spot.transform());
    glow.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    // Twice the reach makes the disc 2.4 m across, as wide as the trigger is at its widest.
    glow.transform().SetLocalScale({kGunReach * 2.0f, 0.02f, kGunReach * 2.0f});
    glow.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color(1.0f, 0.85f, 0.2f, 0.6f)).castShadows = false;
    offer.itemEffect = &glow;

    SceneObject& model = GunModel::Build(*info, Spinner(spot).transform());
    hGun& gun = model.AddComponent<hGun>();
    gun.gunInfo = info;
    gun.bulletSpawnPoint = GunModel::Muzzle(model);
    offer.item = &gun;
    return spot;
}

Prefab CashNote(float lifeSeconds) {
    // The lifetime is captured by value because the builder can run after CashNote has returned.
    return {"CashNote", [lifeSeconds](SceneObject& note) {
                Trigger(note, kNoteReach);
                note.AddComponent<Dollar>().lifeSeconds = lifeSeconds;
                SceneObject& paper = SceneObject::Create("Note", &Spinner(note).transform());
                paper.transform().SetLocalScale({0.5f, 0.03f, 0.25f});
                paper.AddComponent<MeshRenderer>(PrimitiveType::Box, Color(0.35f, 0.75f, 0.35f));
            }};
}

void PlaceStreetPickups(const CityLayout& city, const std::vector<std::shared_ptr<GunInfo>>& guns) {
    if (PlayerPrefs::GetInt(PrefKey::GameMode, 0) == kStoryMode) return;
    Transform& root = SceneObject::Create("StreetPickups").transform();
    const Prefab streetNote = CashNote(0.0f);
    std::size_t nextGun = 0;
    for (const PickupSpot& p : city.pickups) {
        if (p.kind == PickupKind::Cash) {
            // A note in the street is there to be found; only a dropped one blows away.
            Instantiate(streetNote, p.spot.position, Quaternion::identity(), &root).SetName(p.spot.name);
        } else if (!guns.empty()) {
            // The counter moves on only at gun spots, so cash spots do not use up a model. With
            // three guns and five gun spots the order is 0, 1, 2, 0, 1.
            PlaceGunPickup(p.spot, guns[nextGun++ % guns.size()], &root);
        }
    }
}

}  // namespace rp
