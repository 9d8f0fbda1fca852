#pragma once

#include "platform/math/Vector3.h"

namespace rp {

class SkidMarks;

/// What cars and motorbikes steer, drag and mark the road by alike.
namespace Handling {

inline constexpr float kKmhPerMs = 3.6f;

/// Degrees the front wheel may turn at `forwardSpeed` (m/s): `rest` standing, narrowing to
/// `atTop` at `topSpeed` (km/h), so a flick of the wheel at speed does not spin the vehicle.
float SteerLock(float rest, float atTop, float topSpeed, float forwardSpeed);
/// The steer angle one step of `dt` later: toward `steerInput` (-1..1) of `lock` at `rate`
/// degrees per second, and never past the lock.
float SteerToward(float steer, float steerInput, float lock, float rate, float dt);
/// Air resistance on a body moving at `velocity` (m/s) with `dragArea` (m², drag coefficient
/// times frontal area), newtons.
Vector3 AirDrag(const Vector3& velocity, float dragArea);

}  // namespace Handling

/// The strip one sliding tyre lays on the road: started where the slide starts and laid in short
/// pieces behind the tyre while it goes on.
class SkidTrail {
public:
    /// Metres between the ends of one piece.
    static constexpr float kStep = 0.4f;
    /// Follows one step of the tyre at `contact`; true when a piece was laid on `marks`.
    bool Follow(bool sliding, const Vector3& contact, SkidMarks* marks);

private:
    bool marking_ = false;
    Vector3 last_;
};

}  // namespace rp
