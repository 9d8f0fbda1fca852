#include "content/prefabs/CityVehicles.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/prefabs/DrivableVehicles.h"
#include "content/prefabs/ParkedVehicles.h"
#include "content/prefabs/VehicleModels.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/VehicleCamera.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/StuntCameraManager.h"

namespace rp {

namespace {

constexpr std::int32_t kStoryMode = 1;
constexpr std::size_t kParkedCars = 3;
constexpr std::size_t kParkedBikes = 1;
// Above the chase camera's, so a stunt takes the picture while it lasts.
constexpr int kStuntCameraPriority = 20;
// How far into its lot a ramp's foot may stand, metres.
constexpr float kRampSetBack = 5.0f;

void ChaseCamera() {
    SceneObject& chase = SceneObject::Create("VehicleCamera");
    chase.AddComponent<VehicleCamera>();
    chase.SetActive(false);
    GameController::AddVehicleCamera(&chase);
}

void StuntRamps(const CityLayout& city) {
    SceneObject& root = SceneObject::Create("Stunts");
    SceneObject& cameraObject = SceneObject::Create("StuntCamera", &root.transform());
    VirtualCamera& camera = cameraObject.AddComponent<VirtualCamera>();
    camera.priority = kStuntCameraPriority;
    camera.body.enabled = true;
    camera.body.shoulderOffset = {0.0f, 2.5f, 0.0f};
    camera.body.cameraDistance = 9.0f;
    camera.SetEnabled(false);
    for (std::size_t i = 0; i < city.ramps.size(); ++i) {
        const Ramp& ramp = city.ramps[i];
        SceneObject& trigger = SceneObject::Create(fmt::format("Stunt {}", i + 1), &root.transform());
        trigger.transform().SetPositionAndRotation(ramp.triggerCenter, Quaternion::Euler(0, ramp.yaw, 0));
        BoxCollider& box = trigger.AddComponent<BoxCollider>();
        box.SetSize(ramp.triggerSize);
        box.SetIsTrigger(true);
        trigger.AddComponent<StuntCameraManager>().stuntCamera = &camera;
    }
}

// The bays of the spawn's district nearest the spawn: that district is streamed in first.
std::vector<const ParkingSpot*> NearestBays(const CityLayout& city, ParkingKind kind, std::size_t count) {
    std::vector<const ParkingSpot*> bays;
    for (const District& d : city.districts) {
        if (!d.holdsPlayerSpawn) continue;
        for (int i : d.parkingSpots) {
            if (city.parkingSpots[i].kind == kind) bays.push_back(&city.parkingSpots[i]);
        }
    }
    const Vector3 spawn = city.playerSpawn.position;
    std::sort(bays.begin(), bays.end(), [&](const ParkingSpot* a, const ParkingSpot* b) {
        return (a->position - spawn).sqrMagnitude() < (b->position - spawn).sqrMagnitude();
    });
    if (bays.size() > count) bays.resize(count);
    return bays;
}

// Whether a car leaving `bay` straight along its street passes a ramp that rises away from the
// street on its right or left: the driver turns off at the ramp's foot and takes it head-on.
bool LeadsToRamp(const ParkingSpot& bay, const Ramp& ramp, float reach) {
    const Vector3 along = Quaternion::Euler(0, bay.yaw, 0) * Vector3::forward();
    const Vector3 rises = Quaternion::Euler(0, ramp.yaw, 0) * Vector3::forward();
    const Vector3 toFoot = ramp.position - bay.position;
    const float ahead = Vector3::Dot(toFoot, along);
    const Vector3 aside = toFoot - along * ahead;
    return ahead > 0.0f && aside.magnitude() <= reach && Vector3::Dot(aside, rises) > 0.0f &&
           std::fabs(Vector3::Dot(rises, along)) < 0.1f;
}

// The car bay nearest the spawn, other than `taken`, whose street leads past a ramp: free mode
// parks a quick car there for the stunt plaza. None when no street does.
const ParkingSpot* BayTowardARamp(const CityLayout& city, const std::vector<const ParkingSpot*>& taken) {
    // Half a street and its sidewalk, and the few metres a ramp stands into its lot.
    const float reach = city.settings.roadWidth() * 0.5f + city.settings.sidewalkWidth + kRampSetBack;
    const ParkingSpot* best = nullptr;
    const Vector3 spawn = city.playerSpawn.position;
    for (const ParkingSpot& bay : city.parkingSpots) {
        if (bay.kind != ParkingKind::Car || std::find(taken.begin(), taken.end(), &bay) != taken.end()) continue;
        const bool leads = std::any_of(city.ramps.begin(), city.ramps.end(),
                                       [&](const Ramp& r) { return LeadsToRamp(bay, r, reach); });
        if (leads && (!best || (bay.position - spawn).sqrMagnitude() < (best->position - spawn).sqrMagnitude()))
            best = &bay;
    }
    return best;
}

void ParkedNearSpawn(const CityLayout& city) {
    SceneObject& placer = SceneObject::Create("ParkedVehicles");
    SceneObject& vehicles = SceneObject::Create("Vehicles", &placer.transform());
    vehicles.SetActive(false);
    ParkedVehicles& parked = placer.AddComponent<ParkedVehicles>();
    parked.vehicles = &vehicles;
    for (const District& d : city.districts) parked.districts.push_back({d.name, d.bounds});

    // Styles and paints follow the bays' order, so a city seed always parks the same cars.
    constexpr CarStyle kStyles[] = {CarStyle::Sedan, CarStyle::Hatchback, CarStyle::Taxi, CarStyle::Van,
                                    CarStyle::Police};
    constexpr Color kPaints[] = {CarPaint::kRed, CarPaint::kBlue, CarPaint::kSilver, CarPaint::kGreen,
                                 CarPaint::kBlack};
    std::size_t n = 0;
    const std::vector<const ParkingSpot*> bays = NearestBays(city, ParkingKind::Car, kParkedCars);
    for (const ParkingSpot* bay : bays) {
        VehicleControl& car = BuildCar(kStyles[n % std::size(kStyles)], kPaints[n % std::size(kPaints)], bay->position,
                                       bay->yaw, {}, &vehicles.transform());
        car.gameObject().SetName(fmt::format("ParkedCar {}", n + 1));
        MakeDrivable(car);
        ++n;
    }
    if (const ParkingSpot* bay = BayTowardARamp(city, bays)) {
        VehicleControl& car =
            BuildCar(CarStyle::Hatchback, CarPaint::kGreen, bay->position, bay->yaw, {}, &vehicles.transform());
        car.gameObject().SetName("StuntCar");
        MakeDrivable(car);
    }
    n = 0;
    for (const ParkingSpot* bay : NearestBays(city, ParkingKind::Motorbike, kParkedBikes)) {
        BikeControl& bike =
            BuildSportBike(kPaints[(n + 1) % std::size(kPaints)], bay->position, bay->yaw, {}, &vehicles.transform());
        bike.gameObject().SetName(fmt::format("ParkedBike {}", n + 1));
        MakeDrivable(bike);
        ++n;
    }
}

}  // namespace

void AddCityVehicles(const CityLayout& city) {
    ChaseCamera();
    StuntRamps(city);
    if (PlayerPrefs::GetInt(PrefKey::GameMode, 0) != kStoryMode) ParkedNearSpawn(city);
}

}  // namespace rp
