#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rp {

/// One point of an engine's full-throttle torque curve.
struct TorquePoint {
    float rpm = 0.0f;     ///< revolutions per minute
    float torque = 0.0f;  ///< newton metres at the crankshaft
};

/// An engine and its automatic gearbox. Every speed is in revolutions per minute.
struct DrivetrainSettings {
    /// Full-throttle torque by revs, rising rpm, at least two points; read linearly between
    /// points and flat beyond the ends.
    std::vector<TorquePoint> torqueCurve{{900, 130}, {2500, 185}, {4500, 205}, {6000, 185}, {6800, 150}};
    /// The revs the engine never falls below while running, 300..3000.
    float idleRpm = 900.0f;
    /// The limiter cuts the torque above this, idleRpm..20000.
    float redlineRpm = 6800.0f;
    /// The box changes up above this, (downshiftRpm..redlineRpm].
    float upshiftRpm = 6000.0f;
    /// And down below this, (idleRpm..upshiftRpm).
    float downshiftRpm = 2600.0f;
    /// Forward ratios from first gear, each 0.3..8 and falling gear after gear.
    std::vector<float> gearRatios{3.2f, 2.1f, 1.55f, 1.2f};
    /// 0.3..8.
    float reverseRatio = 3.3f;
    /// The axle's ratio after the box, 1..10.
    float finalDrive = 4.1f;
    /// Seconds without drive while the box changes gear, 0..2.
    float shiftTime = 0.25f;
    /// Share of the engine's torque that reaches the wheels, 0.3..1.
    float efficiency = 0.85f;

    /// The first field that is out of range and why, or nothing when all are sound.
    std::optional<std::string> Validate() const;
    /// Full-throttle torque at `rpm`, newton metres.
    float TorqueAt(float rpm) const;
};

/// Turns the driven wheels' speed and the throttle into drive torque at those wheels, picking
/// gears the way an automatic box does: up near the top of the revs, down when they sag, with
/// a short gap in the drive while it changes.
class Drivetrain {
public:
    /// Settings that fail Validate are replaced by the defaults.
    explicit Drivetrain(DrivetrainSettings settings = {});

    /// Advances the box by `dt` seconds with the driven wheels turning at `wheelRpm` (negative
    /// backwards) and returns the torque for the driven wheels together, newton metres, negative
    /// in reverse. `throttle` is 0..1.
    float Step(float wheelRpm, float throttle, bool reverse, float dt);

    /// -1 reverse, 1.. the forward gears.
    int gear() const { return gear_; }
    /// Engine revs per minute.
    float revs() const { return revs_; }
    bool shifting() const { return shiftLeft_ > 0.0f; }
    const DrivetrainSettings& settings() const { return settings_; }

private:
    float Ratio(int gear) const;
    void ShiftTo(int gear);

    DrivetrainSettings settings_;
    int gear_ = 1;
    float revs_ = 0.0f;
    float shiftLeft_ = 0.0f;
};

}  // namespace rp
