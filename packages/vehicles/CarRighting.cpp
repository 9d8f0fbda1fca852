#include "packages/vehicles/CarRighting.h"

#include "platform/app/Trace.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace rp {

namespace {
// Past 60° from upright the car cannot fall back onto its wheels by itself.
constexpr float kTippedUp = 0.5f;
// Lifted this far, metres, so the wheels come down on the road instead of starting in it.
constexpr float kLift = 1.0f;
}  // namespace

void CarRighting::Watch(const SceneObject& car, float dt) {
    const bool over = Vector3::Dot(car.transform().up(), Vector3::up()) < kTippedUp;
    overFor_ = over ? overFor_ + dt : 0.0f;
}

void CarRighting::Right(SceneObject& car) {
    overFor_ = 0.0f;
    Vector3 facing = car.transform().forward();
    facing.y = 0.0f;
    // Nose straight up or down: any heading will do.
    if (facing.sqrMagnitude() < 1e-6f) facing = car.transform().up();
    facing.y = 0.0f;
    if (facing.sqrMagnitude() < 1e-6f) facing = Vector3::forward();
    const Quaternion upright = Quaternion::LookRotation(facing.normalized());
    const Vector3 spot = car.transform().position() + Vector3::up() * kLift;
    car.transform().SetPositionAndRotation(spot, upright);
    if (Rigidbody* body = car.GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        body->MovePosition(spot);
        body->MoveRotation(upright);
    }
    if (Trace::IsOpen()) Trace::Event("player_car_righted", {{"vehicle", car.name()}, {"position", spot}});
}

}  // namespace rp
