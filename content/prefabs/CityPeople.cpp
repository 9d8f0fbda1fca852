#include "content/prefabs/CityPeople.h"

#include <fmt/format.h>

#include "ai/AISpawner.h"
#include "ai/CitizenAIController.h"
#include "ai/SpawnPointSweep.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/prefabs/StayWithPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "weapons/GunInfo.h"

namespace rp::CityPeople {

namespace {

/// Metres of height the band covers, so spawn points on a slope or a ramp still pass through.
constexpr float kBandHeight = 20.0f;

std::shared_ptr<GunInfo> CitizenGun(const std::vector<std::shared_ptr<GunInfo>>& guns) {
    for (const auto& gun : guns) {
        if (gun->data.gunName == GunName::Pistol) return gun;
    }
    return guns.empty() ? nullptr : guns.front();
}

void BandSide(Transform& band, int side, const Vector3& center, const Vector3& size) {
    SceneObject& volume = SceneObject::Create(fmt::format("SpawnBand {}", side), &band);
    volume.transform().SetLocalPosition(center);
    BoxCollider& box = volume.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    // Kinematic, so the fixed spawn points register as it sweeps past them.
    volume.AddComponent<Rigidbody>().SetIsKinematic(true);
    volume.AddComponent<AISpawner>();
}

// Four slabs make a square frame: a point directly beside the player never pops a human out in
// front of him; the band's far edge meets a street before he sees far down it.
void SpawnBand() {
    SceneObject& band = SceneObject::Create("CitizenSpawnBand");
    band.AddComponent<StayWithPlayer>();
    band.AddComponent<SpawnPointSweep>();
    const float width = kBandOuter - kBandInner;
    const float middle = (kBandOuter + kBandInner) * 0.5f;
    BandSide(band.transform(), 1, {0.0f, 0.0f, middle}, {kBandOuter * 2.0f, kBandHeight, width});
    BandSide(band.transform(), 2, {0.0f, 0.0f, -middle}, {kBandOuter * 2.0f, kBandHeight, width});
    BandSide(band.transform(), 3, {middle, 0.0f, 0.0f}, {width, kBandHeight, kBandInner * 2.0f});
    BandSide(band.transform(), 4, {-middle, 0.0f, 0.0f}, {width, kBandHeight, kBandInner * 2.0f});
}

}  // namespace

void AddCityPeople(const std::vector<std::shared_ptr<GunInfo>>& guns) {
    SceneObject& root = SceneObject::Create("CitizenAIController");
    CitizenAIController& pool = root.AddComponent<CitizenAIController>();
    pool.humanPopulation = kPopulation;
    pool.maxActivatedAICount = kOnTheStreets;
    const std::shared_ptr<GunInfo> gun = CitizenGun(guns);
    const int pedestrians = static_cast<int>(HumanTemplates::PedestrianLooks().size());
    for (int look = 0; look < pedestrians; ++look) pool.humanAI.push_back(HumanTemplates::Pedestrian(look, gun));
    const int gangsters = static_cast<int>(HumanTemplates::GangsterLooks().size());
    for (int look = 0; look < gangsters; ++look) pool.humanAI.push_back(HumanTemplates::Gangster(look, gun));
    SpawnBand();
}

}  // namespace rp::CityPeople
