#pragma once

#include <optional>
#include <string>

#include "packages/vehicles/Drivetrain.h"

namespace rp {

/// Which wheels the engine drives.
enum class DrivenAxle { Front, Rear, Both };

/// How a car drives, apart from its wheels (WheelCollider) and body (Rigidbody). Speeds in
/// km/h, angles in degrees, torques per wheel in newton metres.
struct CarSettings {
    DrivetrainSettings drivetrain;
    DrivenAxle drivenAxle = DrivenAxle::Rear;
    /// The governor cuts the drive above this, 20..400.
    float topSpeed = 160.0f;
    /// Backing up is held below this, 5..60.
    float reverseTopSpeed = 30.0f;
    /// Front wheels' lock at a standstill, 5..60.
    float maxSteerAngle = 34.0f;
    /// Their lock at top speed, 1..maxSteerAngle: a full turn of the wheel at speed asks only
    /// for what the tyres can give, which is what keeps a car on its wheels.
    float topSpeedSteerAngle = 6.0f;
    /// How fast the front wheels turn toward the asked lock, degrees per second, 10..1000.
    float steerRate = 150.0f;
    /// Each front wheel's brake at a full pedal, 0..20000; the rear ones take rearBrakeShare of it.
    float brakeTorque = 1500.0f;
    /// 0..1.
    float rearBrakeShare = 0.6f;
    /// Each rear wheel's handbrake, 0..20000.
    float handbrakeTorque = 5000.0f;
    /// A lifted throttle slows the car through the engine by this much per driven wheel, 0..2000.
    float engineBraking = 60.0f;
    /// Anti-roll bar per axle, newtons per metre of difference in the two sides' compression,
    /// 0..200000.
    float antiRoll = 12000.0f;
    /// Drag coefficient times frontal area, square metres, 0..5.
    float dragArea = 0.75f;
    /// A tyre moving sideways faster than this leaves marks and smoke, m/s, 0.1..20.
    float slideSpeed = 3.0f;

    /// The first field that is out of range and why, or nothing when all are sound.
    std::optional<std::string> Validate() const;
};

}  // namespace rp
