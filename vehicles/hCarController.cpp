/*
 * Drives a four-wheeled car from the player's axes and brake key. Each physics step reads the
 * input into fields first, turns those fields into motor, brake and steering values on the wheel
 * colliders, and last copies the wheel poses onto the visible meshes. An unset wheel or mesh is
 * skipped, so a partly wired car still runs.
 */
#include "vehicles/hCarController.h"

#include "platform/input/TouchControls.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
void Brake(const Ref<WheelCollider>& wheel, float torque) {
    if (wheel) wheel->brakeTorque = torque;
}
void Show(const Ref<WheelCollider>& wheel, const Ref<SceneObject>& mesh) {
    if (!wheel || !mesh) return;
    Vector3 position;
    Quaternion rotation;
    // Fills both variables with the wheel's pose in world space, which is why the mesh is set in
    // world space too.
    wheel->GetWorldPose(position, rotation);
    mesh->transform().SetPositionAndRotation(position, rotation);
}
}  // namespace

void hCarController::FixedUpdate() {
    GetInput();
    HandleMotor();
    HandleSteering();
    UpdateWheels();
}

void hCarController::GetInput() {
    horizontalInput = TouchControls::GetAxis(HORIZONTAL);
    verticalInput = TouchControls::GetAxis(VERTICAL);
    isBreaking = TouchControls::GetKey(KeyCode::Space);
}

void hCarController::HandleMotor() {
    // Half throttle gives 0.5 * 1500 = 750 on each front wheel, and a negative axis drives
    // backwards. The rear wheels get no torque.
    if (frontLeftWheelCollider) frontLeftWheelCollider->motorTorque = verticalInput * motorForce;
    if (frontRightWheelCollider) frontRightWheelCollider->motorTorque = verticalInput * motorForce;
    // Written on every step, braking or not, because a wheel keeps its last brake torque until it
    // is given 0.
    currentbreakForce = isBreaking ? breakForce : 0.0f;
    Brake(frontRightWheelCollider, currentbreakForce);
    Brake(frontLeftWheelCollider, currentbreakForce);
    Brake(rearLeftWheelCollider, currentbreakForce);
    Brake(rearRightWheelCollider, currentbreakForce);
}

void hCarController::HandleSteering() {
    // An axis of -0.5 gives 30 * -0.5 = -15 degrees.
    currentSteerAngle = maxSteerAngle * horizontalInput;
    if (frontLeftWheelCollider) frontLeftWheelCollider->steerAngle = currentSteerAngle;
    if (frontRightWheelCollider) frontRightWheelCollider->steerAngle = currentSteerAngle;
}

void hCarController::UpdateWheels() {
    Show(frontLeftWheelCollider, frontLeftWheelTransform);
    Show(frontRightWheelCollider, frontRightWheeTransform);
    Show(rearRightWheelCollider, rearRightWheelTransform);
    Show(rearLeftWheelCollider, rearLeftWheelTransform);
}

}  // namespace rp
