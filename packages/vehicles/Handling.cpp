/*
 * Computes steering and air drag from the values passed in, while a skid trail remembers between
 * calls where its last piece ended.
 */
#include "packages/vehicles/Handling.h"

#include <algorithm>
#include <cmath>

#include "packages/vehicles/SkidMarks.h"
#include "platform/math/Mathf.h"

namespace rp {

namespace Handling {

namespace {
constexpr float kAirDensity = 1.225f;  // kg/m³
}  // namespace

// With rest 35, atTop 10 and topSpeed 180, a speed of 25 m/s is 90 km/h, halfway, so the lock is
// 22.5 degrees.
float SteerLock(float rest, float atTop, float topSpeed, float forwardSpeed) {
    return Mathf::Lerp(rest, atTop, std::fabs(forwardSpeed) * kKmhPerMs / topSpeed);
}

float SteerToward(float steer, float steerInput, float lock, float rate, float dt) {
    steer = Mathf::MoveTowards(steer, std::clamp(steerInput, -1.0f, 1.0f) * lock, rate * dt);
    // The lock shrinks as speed rises, so an angle reached earlier can now lie outside it.
    return std::clamp(steer, -lock, lock);
}

Vector3 AirDrag(const Vector3& velocity, float dragArea) {
    return velocity * (-0.5f * kAirDensity * dragArea * velocity.magnitude());
}

}  // namespace Handling

bool SkidTrail::Follow(bool sliding, const Vector3& contact, SkidMarks* marks) {
    if (!sliding || !marks) {
        marking_ = false;
        return false;
    }
    // The first sliding contact only sets the starting point, so a new slide is not joined to the
    // previous one.
    if (!marking_) {
        marking_ = true;
        last_ = contact;
        return false;
    }
    if (Vector3::Distance(last_, contact) < kStep) return false;
    marks->Lay(last_, contact);
    last_ = contact;
    return true;
}

}  // namespace rp
