#include "packages/vehicles/VehicleCamera.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

namespace {
float HeadingOf(const Transform& t) {
    Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
}  // namespace

void VehicleCamera::Awake() {
    camera_ = GetComponent<VirtualCamera>();
    if (!camera_) camera_ = &gameObject().AddComponent<VirtualCamera>();
    // The follow body orbits a pivot that stands at the vehicle's look point, turned to the
    // camera's smoothed heading, so the wall test it already does is the one this camera needs.
    pivot_ = &SceneObject::Create("VehicleCameraPivot", &transform());
    camera_->SetFollow(&pivot_->transform());
    camera_->body.enabled = true;
}

void VehicleCamera::SetTarget(SceneObject* vehicle, const CameraViewSetting& view) {
    target_ = vehicle;
    view_ = view;
    if (!vehicle) return;
    yaw_ = HeadingOf(vehicle->transform());
    Place(1.0f);
}

void VehicleCamera::LateUpdate() {
    if (!target_) return;
    Place(1.0f - std::exp(-followRate * Time::deltaTime()));
}

void VehicleCamera::Place(float blend) {
    if (!camera_ || !pivot_) return;
    const Transform& vehicle = target_->transform();
    yaw_ += Mathf::DeltaAngle(yaw_, HeadingOf(vehicle)) * Mathf::Clamp01(blend);
    pivot_->transform().SetPositionAndRotation(vehicle.TransformPoint(view_.lookOffset),
                                               Quaternion::Euler(view_.Angle, yaw_, 0.0f));
    camera_->body.shoulderOffset = {0.0f, view_.height, 0.0f};
    camera_->body.cameraDistance = view_.distance;
    camera_->body.collisionMask = obstacles;
    camera_->fieldOfView = view_.fieldOfView;
}

}  // namespace rp
