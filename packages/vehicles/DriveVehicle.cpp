/*
 * Takes the player into, through and out of a car or motorbike as a row of timed phases. On foot,
 * Update looks for a vehicle handle nearby and starts the ride on F; from then on it runs CarStep
 * or BikeStep once a frame until FinishCar or FinishBike puts the player back on foot. Each status
 * change restarts the phase clock and the point Climb moves from. In between, the player is a
 * child of the vehicle's seat, and the HUD state from before the ride is kept to be restored.
 */
#include "packages/vehicles/DriveVehicle.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/PreferenceKeys.h"
#include "missions/LevelsManager.h"
#include "packages/vehicles/BikeControl.h"
#include "packages/vehicles/ExitSpot.h"
#include "packages/vehicles/VehicleCamera.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/app/Trace.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "player/ThirdPersonController.h"
#include "player/ThirdPersonShooterController.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/VehicleDoor.h"

namespace rp {

namespace {

constexpr std::string_view kHandleTag = "HandleTrigger";
// Settled compares these hashes with the animator's current state, so the names must match states
// in the character's graph. A name that matches none does not block the ride; it makes the phase
// wait out kAnimatorPatience.
constexpr int kSitInCar = Animator::StringToHash("SitInCar");
constexpr int kRideBike = Animator::StringToHash("RideBike");
constexpr int kLocomotion = Animator::StringToHash("Locomotion");
// Where the handle triggers are looked for: a small ball at the player's hips.
constexpr float kReachHeight = 0.9f;
// With the player's position at height 0 the ball spans 0.6 to 1.2 m, so a handle trigger has to
// reach into that band.
constexpr float kReachRadius = 0.3f;

// The character's own body, walking and shooting: off while it rides, on again on foot.
void SetCharacterParts(SceneObject& player, bool on) {
    if (auto* capsule = player.GetComponent<CharacterController>()) capsule->SetEnabled(on);
    if (auto* walk = player.GetComponent<ThirdPersonController>()) walk->SetEnabled(on);
    if (auto* shooter = player.GetComponent<ThirdPersonShooterController>()) shooter->SetEnabled(on);
}

SceneObject* VehicleCameraObject() { return GameController::VehicleCamera().get(); }

void ChaseWith(SceneObject& vehicle, const CameraViewSetting& view) {
    SceneObject* camera = VehicleCameraObject();
    if (!camera) return;
    camera->SetActive(true);
    auto* chase = camera->GetComponent<VehicleCamera>();
    // Once: setting the target again would snap the camera behind the car every frame.
    if (chase && chase->target() != &vehicle) chase->SetTarget(&vehicle, view);
}

// The registry's on-foot camera is the one the gameplay flow switches too (the rig registers
// itself), so this layer need not reach up into the flow for it.
void ShowOnFootCamera(bool on) {
    if (SceneObject* cam = GameController::PlayerCam().get()) cam->SetActive(on);
}

// Clearing the target matters as much as switching the camera off: ChaseWith skips a vehicle that
// is already the target, so a second ride in the same one would otherwise start without a fresh
// SetTarget.
void StopVehicleCamera() {
    SceneObject* camera = VehicleCameraObject();
    if (!camera) return;
    if (auto* chase = camera->GetComponent<VehicleCamera>()) chase->SetTarget(nullptr, {});
    camera->SetActive(false);
}

// An empty vehicle holds still where it was left.
constexpr VehicleInput kParked{0.0f, 0.0f, 0.0f, true};

// The driver's controls: the axes (keys, stick, gamepad) and the on-screen pedals and arrows,
// which report the arrow keys.
VehicleInput DriverInput() {
    const float vertical = TouchControls::GetAxis("Vertical");
    const float horizontal = TouchControls::GetAxis("Horizontal");
    VehicleInput in;
    // One axis feeds both pedals: Vertical at -0.6 gives throttle max(-0.6, 0) = 0 and brake 0.6.
    // A held arrow key overrides a partly pressed axis with a full 1.
    in.throttle = std::max(vertical, TouchControls::GetKey(KeyCode::UpArrow) ? 1.0f : 0.0f);
    in.brake = std::max(-vertical, TouchControls::GetKey(KeyCode::DownArrow) ? 1.0f : 0.0f);
    float steer = horizontal;
    // The arrows add to the axis instead of replacing it, so opposite inputs cancel: an axis at 1
    // with the left arrow held gives 0. An axis at 0.5 with the right arrow gives 1.5, which the
    // clamp below cuts to 1.
    if (TouchControls::GetKey(KeyCode::LeftArrow)) steer -= 1.0f;
    if (TouchControls::GetKey(KeyCode::RightArrow)) steer += 1.0f;
    in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(in.brake, 0.0f, 1.0f);
    in.steer = std::clamp(steer, -1.0f, 1.0f);
    in.handbrake = TouchControls::GetKey(KeyCode::Space);
    return in;
}

void TracePhase(const SceneObject& vehicle, const char* kind, const char* phase) {
    if (Trace::IsOpen()) Trace::Event("drive_phase", {{"vehicle", vehicle.name()}, {"kind", kind}, {"phase", phase}});
}

// The body has reached `state` (or has no graph to wait for), or waited long enough.
bool Settled(const SceneObject& player, int state, float waited) {
    // `waited` counts from the end of the phase's own duration, not from its start. This limit
    // comes first so that a graph which never reaches `state` cannot hold the player in the phase
    // for good.
    if (waited >= DriveVehicle::kAnimatorPatience) return true;
    const Animator* animator = player.GetComponent<Animator>();
    if (!animator || !animator->controller()) return true;
    // The hash alone is not enough: while a transition is running the body is still blending
    // between poses.
    return animator->GetCurrentStateInfo().nameHash == state && !animator->IsInTransition();
}

void SetSeatedPose(SceneObject& player, std::string_view flag, bool value) {
    if (auto* animator = player.GetComponent<Animator>()) animator->SetBool(flag, value);
}

}  // namespace

void DriveVehicle::OnEnable() { EventManager::AddOnSetUIStateEventListener({this, &DriveVehicle::OnSetUIState}); }

// Must name the same object and method as the add in OnEnable for the listener to be found and
// removed.
void DriveVehicle::OnDisable() { EventManager::RemoveOnSetUIStateEventListener({this, &DriveVehicle::OnSetUIState}); }

// Keeps the latest HUD state for Approach to save. Seated raises this same event, so during a ride
// these fields hold Driving, which is why the state to restore lives apart in UIstate and
// UISubState.
void DriveVehicle::OnSetUIState(UIState mainState, rp::UISubState subState) {
    hudState_ = mainState;
    hudSubState_ = subState;
}

// Returns the vehicle, not the handle: from a tagged trigger it searches up the hierarchy for the
// car or bike that owns it. With several handles in the ball, the first in the overlap's order
// that belongs to a vehicle wins.
SceneObject* DriveVehicle::FindHandle() const {
    const Vector3 hips = transform().position() + Vector3{0, kReachHeight, 0};
    for (Collider* c :
         Physics::OverlapSphere(hips, kReachRadius, LayerMask::Everything(), QueryTriggerInteraction::Collide)) {
        if (!c->isTrigger() || !c->gameObject().CompareTag(kHandleTag)) continue;
        SceneObject& handle = c->gameObject();
        if (auto* car = handle.GetComponentInParent<CarComponents>()) return &car->gameObject();
        if (auto* bike = handle.GetComponentInParent<BikeComponents>()) return &bike->gameObject();
    }
    return nullptr;
}

// Null for the whole ride, not just while getting on, because the two flags stay set until
// FinishCar or FinishBike. This keeps GetIn from starting a second ride during the first.
SceneObject* DriveVehicle::vehicleInReach() const {
    if (gettingOnCar || gettingOnBike) return nullptr;
    return reach_.get();
}

void DriveVehicle::GetIn() {
    SceneObject* vehicle = vehicleInReach();
    if (!vehicle) return;
    if (auto* car = vehicle->GetComponent<CarComponents>(); car && car->sitPoint) {
        // A car someone else drives is not free to take.
        if (car->driver) return;
        // Set before SetCarStatus, which needs it to name the vehicle in the trace. The first
        // CarStep runs on the next frame, since Update returns right after GetIn.
        carComponents = car;
        gettingOnCar = true;
        SetCarStatus(PlayerCarStatus::Idle);
    } else if (auto* bike = vehicle->GetComponent<BikeComponents>(); bike && bike->sitPoint) {
        if (bike->driver) return;
        bikeComponents = bike;
        gettingOnBike = true;
        SetBikeStatus(PlayerBikeStatus::Idle);
    }
    climbFrom_ = transform().position();
    phaseTime_ = 0.0f;
}

// Acts only from Sit. The way out is searched for before anything is changed, so when there is no
// room the player simply stays seated and in control, and may try again.
void DriveVehicle::GetOut() {
    if (playerCarStatus == PlayerCarStatus::Sit && carComponents) {
        CarComponents& car = *carComponents;
        if (!ExitPoint(car.gameObject(), car.handleTrigger.get(), exitLocal_)) {
            if (Trace::IsOpen()) Trace::Event("drive_blocked", {{"vehicle", car.gameObject().name()}});
            return;
        }
        car.SetVehicleStatus(VehicleStatus::EmptyOn);
        // CarStep writes the driver's input earlier in the same frame, so this is the last write.
        // It lasts because the status leaves Sit just below, and no other phase writes input.
        if (car.control()) car.control()->input = kParked;
        SetCarStatus(PlayerCarStatus::OutCar);
        if (car.door) car.door->DoorOpen(true);
        SetSeatedPose(gameObject(), "InCar", false);
    } else if (playerBikeStatus == PlayerBikeStatus::Sit && bikeComponents) {
        BikeComponents& bike = *bikeComponents;
        if (!ExitPoint(bike.gameObject(), bike.handleTrigger.get(), exitLocal_)) {
            if (Trace::IsOpen()) Trace::Event("drive_blocked", {{"vehicle", bike.gameObject().name()}});
            return;
        }
        if (auto* control = bike.GetComponent<BikeControl>()) control->input = kParked;
        SetBikeStatus(PlayerBikeStatus::GettingOff);
        SetSeatedPose(gameObject(), "OnBike", false);
    }
}

// Gives the exit spot in the seat's frame, because the player is still the seat's child and Climb
// works in local positions; the target thus moves along with a vehicle that is still rolling.
// Without a door object the search starts from the vehicle's own position. On failure `local` is
// left as it was.
bool DriveVehicle::ExitPoint(const SceneObject& vehicle, const SceneObject* door, Vector3& local) const {
    const Vector3 doorSide = door ? door->transform().position() : vehicle.transform().position();
    Vector3 spot;
    if (!FindExitSpot(vehicle, doorSide, spot)) return false;
    const Transform* seat = transform().parent();
    local = seat ? seat->InverseTransformPoint(spot) : spot;
    return true;
}

// The search for a handle runs only on foot. During a ride the clock advances before the step, so
// a phase's first step already sees one frame's time.
void DriveVehicle::Update() {
    if (!gettingOnCar && !gettingOnBike) {
        reach_ = FindHandle();
        if (reach_ && TouchControls::GetKeyDown(KeyCode::F)) GetIn();
        return;
    }
    phaseTime_ += Time::deltaTime();
    if (gettingOnCar) {
        if (carComponents) {
            CarStep(*carComponents);
        } else {
            FinishCar();  // the car is gone: back on foot where the player is
        }
    } else if (bikeComponents) {
        BikeStep(*bikeComponents);
    } else {
        FinishBike();
    }
}

// Runs each frame of the Idle phase. The HUD state is saved here, ahead of Seated, which switches
// it to Driving; saving it any later would make the ride's end restore Driving. The character's
// capsule and controllers go off so that they do not move the body while it hangs on the seat.
void DriveVehicle::Approach(SceneObject& vehicle, SceneObject& seat, const CameraViewSetting& view) {
    UIstate = hudState_;
    UISubState = hudSubState_;
    ChaseWith(vehicle, view);
    ShowOnFootCamera(false);
    if (transform().parent() != &seat.transform()) transform().SetParent(&seat.transform(), true);
    SetCharacterParts(gameObject(), false);
}

// Repeated each frame in Sit, so aiming, the cameras and the HUD are set back to driving if
// something else changes them meanwhile.
void DriveVehicle::Seated(SceneObject& vehicle, const CameraViewSetting& view) {
    EventManager::InvokeOnAimEvent(false);
    ChaseWith(vehicle, view);
    if (SceneObject* camera = VehicleCameraObject()) EventManager::InvokeOnChangeCameraEvent(camera);
    ShowOnFootCamera(false);
    EventManager::InvokeOnSetUIStateEvent(UIState::Driving, rp::UISubState::Fighting);
}

// Moves the body in a straight line to `target`, given in the seat's frame, and turns it to face
// as the seat does. The start is a world position converted anew each frame, while the target
// rides with the seat.
void DriveVehicle::Climb(const Vector3& target, float seconds) {
    const Transform* seat = transform().parent();
    if (!seat) return;
    // With a phase of 0.5 s, 0.2 s in gives t = 0.4; past the end it stays at 1, so the body waits
    // at the target while Settled holds the phase. A duration of zero or less jumps straight
    // there.
    const float t = seconds > 0.0f ? std::clamp(phaseTime_ / seconds, 0.0f, 1.0f) : 1.0f;
    const Vector3 from = seat->InverseTransformPoint(climbFrom_);
    transform().SetLocalPosition(Vector3::Lerp(from, target, t));
    transform().SetLocalRotation(Quaternion::identity());
}

// Changes the car phase and restarts what the next one measures from: its clock, and the body's
// present place as the start for Climb. A phase set without this would inherit the old time and
// could end at once.
void DriveVehicle::SetCarStatus(PlayerCarStatus status) {
    if (carComponents) TracePhase(carComponents->gameObject(), "car", ToString(status));
    playerCarStatus = status;
    climbFrom_ = transform().position();
    phaseTime_ = 0.0f;
}

void DriveVehicle::SetBikeStatus(PlayerBikeStatus status) {
    if (bikeComponents) TracePhase(bikeComponents->gameObject(), "bike", ToString(status));
    playerBikeStatus = status;
    climbFrom_ = transform().position();
    phaseTime_ = 0.0f;
}

// Runs one frame of the current phase. The order is Idle, OpenDoor, inCar, RollDoor, Sit, then
// after GetOut OutCar and CloseDoor, and FinishCar closes the ride.
void DriveVehicle::CarStep(CarComponents& car) {
    SceneObject& vehicle = car.gameObject();
    SceneObject* seat = car.sitPoint.get();
    // Without a seat there is nothing to hang the player on, so the ride ends from whatever phase
    // it is in.
    if (!seat) {
        FinishCar();
        return;
    }
    // The spot beside the door, in the seat's frame, where the way in starts and the way out ends.
    const Vector3 doorSide = car.handleTrigger
                                 ? seat->transform().InverseTransformPoint(car.handleTrigger->transform().position())
                                 : Vector3{};
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle:
            Approach(vehicle, *seat, car.cameraViewSetting);
            // A story level's car, taken once the level's checkpoint is cleared, sends the level on
            // to its end point; taken before, it is only a car.
            if (LevelsManager* levels = LevelsManager::Instance.get();
                levels && car.MissionObject && levels->checkpointCompleted >= 1)
                EventManager::InvokeOnGotMissionVehicleEvent(PlayerPrefs::GetInt(PrefKey::LevelIndex, 0));
            EventManager::InvokeOnPlayerInteractedEvent(&vehicle, InteractionType::Enter);
            Climb(doorSide, approachSeconds);
            if (phaseTime_ >= approachSeconds) {
                if (car.door) car.door->DoorOpen(true);
                SetCarStatus(PlayerCarStatus::OpenDoor);
            }
            break;
        case PlayerCarStatus::OpenDoor:
            if (phaseTime_ >= doorSeconds) {
                SetSeatedPose(gameObject(), "InCar", true);
                SetCarStatus(PlayerCarStatus::inCar);
            }
            break;
        case PlayerCarStatus::inCar:
            Climb({}, climbSeconds);
            // The time test comes first, so the wait handed to Settled starts at zero. The door
            // closes only once the body is in place and in its sitting pose.
            if (phaseTime_ >= climbSeconds && Settled(gameObject(), kSitInCar, phaseTime_ - climbSeconds)) {
                if (car.door) car.door->DoorOpen(false);
                SetCarStatus(PlayerCarStatus::RollDoor);
            }
            break;
        case PlayerCarStatus::RollDoor:
            if (phaseTime_ >= doorSeconds) {
                if (car.door) car.door->someoneInside = true;
                SetCarStatus(PlayerCarStatus::Sit);
            }
            break;
        case PlayerCarStatus::Sit:
            Seated(vehicle, car.cameraViewSetting);
            car.SetVehicleStatus(VehicleStatus::Player);
            if (car.control()) car.control()->input = DriverInput();
            righting_.Watch(vehicle, Time::deltaTime());
            // Watch counts only while the player sits, and R does nothing until the car has been
            // over for promptAfter seconds. Righting resets that count, so the offer goes away
            // with it.
            if (righting_.offered() && TouchControls::GetKeyDown(KeyCode::R)) righting_.Right(vehicle);
            // Comes after the input is written, so that the parked input set by GetOut is not
            // overwritten in the same frame.
            if (TouchControls::GetKeyDown(KeyCode::G)) GetOut();
            break;
        case PlayerCarStatus::OutCar:
            EventManager::InvokeOnPlayerInteractedEvent(&vehicle, InteractionType::Exit);
            Climb(exitLocal_, climbSeconds);
            if (phaseTime_ >= climbSeconds && Settled(gameObject(), kLocomotion, phaseTime_ - climbSeconds)) {
                if (car.door) {
                    car.door->DoorOpen(false);
                    car.door->someoneInside = false;
                }
                SetCarStatus(PlayerCarStatus::CloseDoor);
            }
            break;
        case PlayerCarStatus::CloseDoor:
            // The player stays on the seat until the door has had its time to shut; FinishCar then
            // lets go.
            if (phaseTime_ >= doorSeconds) FinishCar();
            break;
    }
}

// The bike's shorter version of CarStep, with no door phases: Idle, GettingOn, Sit, GettingOff,
// then FinishBike.
void DriveVehicle::BikeStep(BikeComponents& bike) {
    SceneObject& vehicle = bike.gameObject();
    SceneObject* seat = bike.sitPoint.get();
    if (!seat) {
        FinishBike();
        return;
    }
    auto* control = vehicle.GetComponent<BikeControl>();
    switch (playerBikeStatus) {
        case PlayerBikeStatus::Idle:
            Approach(vehicle, *seat, bike.cameraViewSetting);
            EventManager::InvokeOnPlayerInteractedEvent(&vehicle, InteractionType::Enter);
            if (phaseTime_ >= approachSeconds) {
                SetSeatedPose(gameObject(), "OnBike", true);
                SetBikeStatus(PlayerBikeStatus::GettingOn);
            }
            break;
        case PlayerBikeStatus::GettingOn:
            Climb({}, mountSeconds);
            if (phaseTime_ >= mountSeconds && Settled(gameObject(), kRideBike, phaseTime_ - mountSeconds)) {
                // A bike that threw its last rider answers a new one.
                bike.driving = true;
                // Has to be true before Sit begins, since that phase gets the player off as soon
                // as it finds the control not driving.
                if (control) control->driving = true;
                SetBikeStatus(PlayerBikeStatus::Sit);
            }
            break;
        case PlayerBikeStatus::Sit:
            Seated(vehicle, bike.cameraViewSetting);
            transform().SetLocalPosition({});
            transform().SetLocalRotation(Quaternion::identity());
            if (control) control->input = DriverInput();
            // A thrown rider leaves the same way as one who presses G. If no exit spot is free,
            // the status stays Sit and the next frame tries again.
            if (TouchControls::GetKeyDown(KeyCode::G) || (control && !control->driving)) GetOut();
            break;
        case PlayerBikeStatus::GettingOff:
            EventManager::InvokeOnPlayerInteractedEvent(&vehicle, InteractionType::Exit);
            // The view returns to the on-foot camera as soon as the rider starts to get off; for a
            // car this waits until FinishCar.
            StopVehicleCamera();
            ShowOnFootCamera(true);
            if (SceneObject* cam = GameController::PlayerCam().get()) EventManager::InvokeOnChangeCameraEvent(cam);
            Climb(exitLocal_, mountSeconds);
            if (phaseTime_ >= mountSeconds && Settled(gameObject(), kLocomotion, phaseTime_ - mountSeconds))
                FinishBike();
            break;
    }
}

// Ends the car ride from any phase, also when the car or its seat is gone. With no car left the
// search for a spot is skipped and the player stands where the body is now.
void DriveVehicle::FinishCar() {
    righting_.Forget();
    StopVehicleCamera();
    ShowOnFootCamera(true);
    if (SceneObject* cam = GameController::PlayerCam().get()) EventManager::InvokeOnChangeCameraEvent(cam);
    gettingOnCar = false;
    Vector3 spot = transform().position();
    if (CarComponents* car = carComponents.get()) {
        // The car may have rolled since the way out began: stand where there is room now.
        const Vector3 door = car->handleTrigger ? car->handleTrigger->transform().position() : spot;
        // FindExitSpot takes `spot` as its output, so after a failed search it is set again from
        // the body's own position.
        if (!FindExitSpot(car->gameObject(), door, spot)) spot = transform().position();
    }
    transform().SetParent(nullptr, true);
    // Done after leaving the seat, so these are world values. Only the heading is kept: a body
    // that tilted with the vehicle stands upright again.
    transform().SetPositionAndRotation(spot, Quaternion::Euler(0, transform().eulerAngles().y, 0));
    SetSeatedPose(gameObject(), "InCar", false);
    // The capsule and controllers come back only once the body is off the seat and at its final
    // spot.
    SetCharacterParts(gameObject(), true);
    EventManager::InvokeOnSetUIStateEvent(UIstate, UISubState);
    SetCarStatus(PlayerCarStatus::Idle);
    // Cleared last, because SetCarStatus above still needs the car to name it in the trace.
    carComponents = nullptr;
}

// Ends the bike ride as FinishCar does a car's: find room beside the handle, leave the seat, stand
// upright, then give back the controllers and the saved HUD state.
void DriveVehicle::FinishBike() {
    gettingOnBike = false;
    Vector3 spot = transform().position();
    if (BikeComponents* bike = bikeComponents.get()) {
        const Vector3 side = bike->handleTrigger ? bike->handleTrigger->transform().position() : spot;
        if (!FindExitSpot(bike->gameObject(), side, spot)) spot = transform().position();
    }
    transform().SetParent(nullptr, true);
    transform().SetPositionAndRotation(spot, Quaternion::Euler(0, transform().eulerAngles().y, 0));
    SetSeatedPose(gameObject(), "OnBike", false);
    SetCharacterParts(gameObject(), true);
    EventManager::InvokeOnSetUIStateEvent(UIstate, UISubState);
    SetBikeStatus(PlayerBikeStatus::Idle);
    bikeComponents = nullptr;
}

}  // namespace rp
