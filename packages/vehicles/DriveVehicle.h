#pragma once

#include "core/UIState.h"
#include "packages/vehicles/CameraViewSetting.h"
#include "packages/vehicles/CarRighting.h"
#include "packages/vehicles/DriveStatus.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class BikeComponents;
class CarComponents;
class SceneObject;

/// The player's way into, around in and out of cars and motorbikes. Standing in a vehicle's
/// "HandleTrigger", F (or the get-in button, which reports it) starts the way in; G (or the
/// get-out button) the way out. On the way the player is parented to the seat, the character's
/// own body, walking and shooting are off, the chase camera takes over and the HUD shows the
/// driving controls; leaving undoes each of those and stands the player on free ground beside
/// the vehicle.
class DriveVehicle : public Component {
public:
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;
    /// A way into or out of a car is under way (every phase but Idle, and Idle's approach).
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    Ref<CarComponents> carComponents;
    Ref<BikeComponents> bikeComponents;
    /// The HUD's state on foot, put back after leaving.
    UIState UIstate = UIState::Locomotion;
    rp::UISubState UISubState = rp::UISubState::Fighting;
    /// On-screen get-in button (touch) or the F key alone (simple).
    ControlMode controlMode = ControlMode::touch;

    /// Seconds of each phase; the climb in and out also waits for the body to sit or stand.
    float approachSeconds = 0.3f;
    float doorSeconds = 0.35f;
    float climbSeconds = 0.6f;
    float mountSeconds = 0.5f;
    /// A climb never waits longer than this for the animator, seconds.
    static constexpr float kAnimatorPatience = 2.0f;

    /// In the seat of a car or on a motorbike.
    bool seated() const { return playerCarStatus == PlayerCarStatus::Sit || playerBikeStatus == PlayerBikeStatus::Sit; }
    /// The car the player sits in has been on its roof or side long enough to offer righting it:
    /// R (or the on-screen button that reports it) then stands it on its wheels.
    bool rightingOffered() const { return playerCarStatus == PlayerCarStatus::Sit && righting_.offered(); }
    /// The vehicle whose handle trigger the player stands in, when the player may get in.
    SceneObject* vehicleInReach() const;

    /// Starts the way into the vehicle in reach; nothing without one or while another way runs.
    void GetIn();
    /// Starts the way out while seated; refused while there is no free ground beside it.
    void GetOut();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSetUIState(UIState mainState, rp::UISubState subState);
    SceneObject* FindHandle() const;

    void CarStep(CarComponents& car);
    void BikeStep(BikeComponents& bike);
    void SetCarStatus(PlayerCarStatus status);
    void SetBikeStatus(PlayerBikeStatus status);
    void FinishCar();
    void FinishBike();

    /// The HUD state saved, the chase camera on `vehicle`, the player on `seat` with the
    /// character's own parts off.
    void Approach(SceneObject& vehicle, SceneObject& seat, const CameraViewSetting& view);
    /// The chase camera on `vehicle`, the on-foot camera off, the driving HUD.
    void Seated(SceneObject& vehicle, const CameraViewSetting& view);
    /// Eases the player from where the phase began to `target` (in the seat's frame).
    void Climb(const Vector3& target, float seconds);
    /// Where beside `vehicle` to stand after leaving, in the seat's frame; false without room.
    bool ExitPoint(const SceneObject& vehicle, const SceneObject* door, Vector3& local) const;

    Ref<SceneObject> reach_;
    CarRighting righting_;
    UIState hudState_ = UIState::Locomotion;
    rp::UISubState hudSubState_ = rp::UISubState::Fighting;
    float phaseTime_ = 0.0f;
    Vector3 climbFrom_;
    Vector3 exitLocal_;
};

}  // namespace rp
