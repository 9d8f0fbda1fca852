#pragma once

#include <optional>
#include <string>

#include "packages/vehicles/Drivetrain.h"

namespace rp {

/// How a motorbike rides. Speeds in km/h, angles in degrees, torques in newton metres.
struct BikeSettings {
    /// A small, high-revving engine by default.
    DrivetrainSettings drivetrain{{{1500, 55}, {4000, 70}, {7500, 82}, {9500, 76}, {10500, 64}},
                                  1500.0f,
                                  10500.0f,
                                  9800.0f,
                                  5200.0f,
                                  {2.8f, 2.0f, 1.6f, 1.35f, 1.17f},
                                  2.8f,
                                  6.0f,
                                  0.15f,
                                  0.9f};
    /// 20..400.
    float topSpeed = 170.0f;
    /// Front wheel's lock at a standstill, 5..60, and at top speed, 1..maxSteerAngle.
    float maxSteerAngle = 28.0f;
    float topSpeedSteerAngle = 3.5f;
    /// Degrees per second, 10..1000.
    float steerRate = 120.0f;
    /// Front brake at a full pedal, 0..10000; the rear takes rearBrakeShare of it, 0..1.
    float brakeTorque = 900.0f;
    float rearBrakeShare = 0.5f;
    /// The rear wheel's handbrake, 0..10000.
    float handbrakeTorque = 1200.0f;
    /// How far the body and rider lean at most, 0..70.
    float maxLean = 45.0f;
    /// A turn that would need more lean than this throws the rider, maxLean..89.
    float crashLean = 62.0f;
    /// The frame tipping this far from upright throws the rider, 10..89.
    float crashTilt = 50.0f;
    /// A knock closing faster than this throws the rider, m/s, 1..100.
    float crashImpactSpeed = 7.0f;
    /// The rider's balance: torque per radian of tilt and per radian a second of roll, each per
    /// kilogram of the bike, 0..1000.
    float balance = 16.0f;
    float balanceDamping = 2.4f;
    /// Square metres, 0..5.
    float dragArea = 0.45f;
    /// m/s, 0.1..20.
    float slideSpeed = 2.5f;

    /// The first field that is out of range and why, or nothing when all are sound.
    std::optional<std::string> Validate() const;
};

}  // namespace rp
