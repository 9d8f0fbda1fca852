#include "content/prefabs/DrivableVehicles.h"

#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/VehicleDoor.h"

namespace rp {

namespace {

// Metres: how far beside the body the player stands to get in, and how big that spot is.
constexpr float kStandOut = 0.55f;
constexpr Vector3 kHandleSize{1.2f, 1.8f, 2.2f};
// How far the seated body sits below the floor of the body box, metres.
constexpr float kSeatDrop = 0.45f;

SceneObject& Child(SceneObject& parent, const char* name, const Vector3& local) {
    SceneObject& o = SceneObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(local);
    return o;
}

// The trigger's box stands on the ground beside the body; `feet` is where its bottom is.
SceneObject& Handle(SceneObject& vehicle, const Vector3& feet) {
    SceneObject& handle = Child(vehicle, "HandleTrigger", feet);
    handle.SetTag("HandleTrigger");
    BoxCollider& box = handle.AddComponent<BoxCollider>();
    box.SetSize(kHandleSize);
    box.SetCenter({0.0f, kHandleSize.y * 0.5f, 0.0f});
    box.SetIsTrigger(true);
    return handle;
}

const BoxCollider* Hull(const SceneObject& vehicle) { return vehicle.GetComponent<BoxCollider>(); }

}  // namespace

CarComponents& MakeDrivable(VehicleControl& control) {
    SceneObject& car = control.gameObject();
    const BoxCollider* hull = Hull(car);
    const Vector3 size = hull ? hull->size() : Vector3{1.8f, 0.7f, 4.3f};
    const Vector3 center = hull ? hull->center() : Vector3{};
    const float floor = center.y - size.y * 0.5f;
    // The origin sits at the wheels' centres; the ground is a wheel's radius below it.
    float ground = -0.35f;
    if (control.wheels[0]) ground = -control.wheels[0]->radius();

    CarComponents& parts = car.AddComponent<CarComponents>();
    // The driver sits on the left, a little behind the middle.
    const float driverX = -size.x * 0.22f;
    // Below the floor panel: the sitting body folds its legs under the dashboard.
    parts.sitPoint = &Child(car, "SitPoint", {driverX, floor - kSeatDrop, -0.2f});
    parts.secondSitPoint = &Child(car, "SecondSitPoint", {-driverX, floor, -0.2f});
    parts.handleTrigger = &Handle(car, {-(size.x * 0.5f + kStandOut), ground, -0.2f});
    SceneObject& door = Child(car, "Door", {-size.x * 0.5f, floor + size.y * 0.5f, -0.2f});
    VehicleDoor& doorParts = door.AddComponent<VehicleDoor>();
    doorParts.playerStandTransform = parts.handleTrigger;
    doorParts.playerSitTransform = parts.sitPoint;
    parts.door = &doorParts;
    parts.cameraViewSetting.distance = 7.5f;
    parts.cameraViewSetting.height = 1.6f;
    parts.cameraViewSetting.Angle = 12.0f;
    parts.cameraViewSetting.lookOffset = {0.0f, 1.1f, 0.0f};
    return parts;
}

BikeComponents& MakeDrivable(BikeControl& control) {
    SceneObject& bike = control.gameObject();
    float ground = -0.32f;
    if (control.wheels[0]) ground = -control.wheels[0]->radius();
    BikeComponents& parts = bike.AddComponent<BikeComponents>();
    parts.sitPoint = control.riderPoint;
    parts.secondSitPoint = control.riderPoint;
    parts.handleTrigger = &Handle(bike, {-(0.25f + kStandOut), ground, 0.0f});
    parts.cameraViewSetting.distance = 5.5f;
    parts.cameraViewSetting.height = 1.3f;
    parts.cameraViewSetting.Angle = 12.0f;
    parts.cameraViewSetting.lookOffset = {0.0f, 1.0f, 0.0f};
    return parts;
}

}  // namespace rp
