#pragma once

#include "core/LayerIndex.h"
#include "packages/vehicles/CameraViewSetting.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Ref.h"

namespace rp {

class SceneObject;
class VirtualCamera;

/// The chase camera of the vehicle being driven, on an object with a VirtualCamera. It swings
/// round behind the vehicle a little after it turns, framed by the vehicle's CameraViewSetting;
/// the virtual camera's follow body keeps it on the near side of any wall between it and the
/// vehicle. Switching to it is enabling it, as with every virtual camera.
class VehicleCamera : public Component {
public:
    /// How quickly the camera swings round behind the vehicle, per second (higher is stiffer).
    float followRate = 4.0f;
    /// What the camera may not pass through. Vehicles are left out: traffic passing between the
    /// camera and the car would otherwise make it jump in and out.
    LayerMask obstacles = ~LayerMask::Of(LayerIndex::VehicleHitLayer);

    /// Chases `vehicle` (none: stops chasing) framed by `view`, placed behind it at once.
    void SetTarget(SceneObject* vehicle, const CameraViewSetting& view);
    SceneObject* target() const { return target_.get(); }
    const CameraViewSetting& view() const { return view_; }

    void Awake() override;
    void LateUpdate() override;

private:
    void Place(float blend);

    Ref<SceneObject> target_;
    Ref<SceneObject> pivot_;
    Ref<VirtualCamera> camera_;
    CameraViewSetting view_;
    float yaw_ = 0.0f;
};

}  // namespace rp
