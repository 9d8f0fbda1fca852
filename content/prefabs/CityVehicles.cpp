#include "content/prefabs/CityVehicles.h"

#include <fmt/format.h>
#include <algorithm>
#include <vector>

#include "content/city/CityLayout.h"
#include "content/prefabs/DrivableVehicles.h"
#include "content/prefabs/VehicleModels.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/VehicleCamera.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/app/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/StuntCameraManager.h"

namespace rp {

namespace {

constexpr std::int32_t kStoryMode = 1;
constexpr std::size_t kParkedCars = 3;
constexpr std::size_t kParkedBikes = 1;
// Above the chase camera's, so a stunt takes the picture while it lasts.
constexpr int kStuntCameraPriority = 20;

/// Wakes the parked vehicles once the ground under them has streamed in; woken earlier they
/// would fall through the empty district.
class ParkedVehicles : public Component {
public:
    ParkedVehicles() { receivesFrameCalls_ = false; }
    Ref<SceneObject> vehicles;
    void OnEnable() override {
        EventManager::AddOnEnvironmentLoadedEventListener({this, &ParkedVehicles::OnEnvironmentLoaded});
    }
    void OnDisable() override {
        EventManager::RemoveOnEnvironmentLoadedEventListener({this, &ParkedVehicles::OnEnvironmentLoaded});
    }
    void OnEnvironmentLoaded() {
        if (!vehicles || vehicles->activeSelf()) return;
        vehicles->SetActive(true);
        for (Transform* t : vehicles->transform().children()) {
            const Vector3 p = t->position();
            const Transform* handle = t->Find("HandleTrigger");
            const Vector3 h = handle ? handle->position() : p;
            Debug::Log("Parked {} at ({:.1f}, {:.1f}, {:.1f}), got into from ({:.1f}, {:.1f})", t->gameObject().name(),
                       p.x, p.y, p.z, h.x, h.z);
        }
    }
};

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

void ParkedNearSpawn(const CityLayout& city) {
    SceneObject& placer = SceneObject::Create("ParkedVehicles");
    SceneObject& vehicles = SceneObject::Create("Vehicles", &placer.transform());
    vehicles.SetActive(false);
    placer.AddComponent<ParkedVehicles>().vehicles = &vehicles;

    // Styles and paints follow the bays' order, so a city seed always parks the same cars.
    constexpr CarStyle kStyles[] = {CarStyle::Sedan, CarStyle::Hatchback, CarStyle::Taxi, CarStyle::Van,
                                    CarStyle::Police};
    constexpr Color kPaints[] = {CarPaint::kRed, CarPaint::kBlue, CarPaint::kSilver, CarPaint::kGreen,
                                 CarPaint::kBlack};
    std::size_t n = 0;
    for (const ParkingSpot* bay : NearestBays(city, ParkingKind::Car, kParkedCars)) {
        VehicleControl& car = BuildCar(kStyles[n % std::size(kStyles)], kPaints[n % std::size(kPaints)], bay->position,
                                       bay->yaw, {}, &vehicles.transform());
        car.gameObject().SetName(fmt::format("ParkedCar {}", n + 1));
        MakeDrivable(car);
        ++n;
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
