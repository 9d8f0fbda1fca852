/*
 * Turns wheel speed and throttle into drive torque through an engine curve and an automatic
 * gearbox. The constructor settles on a checked set of settings, which the stepping code then
 * relies on. Step picks the gear first, derives the revs from the wheels, then either runs down
 * the shift timer without drive or multiplies the curve's torque by the gearing. Gear, revs and
 * timer carry over between steps.
 */
#include "packages/vehicles/Drivetrain.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace rp {

namespace {
// NaN fails every comparison, so a range test written as "inside" rejects it too.
bool Inside(float v, float lo, float hi) { return v >= lo && v <= hi; }
// A lower gear is only taken when it would leave this much room below the up-shift point, or
// the box would hunt between two gears at the boundary.
constexpr float kDownshiftMargin = 0.9f;
}  // namespace

// The first failure wins, so later checks can lean on earlier ones: redlineRpm is measured against
// an idleRpm already found in range.
std::optional<std::string> DrivetrainSettings::Validate() const {
    if (torqueCurve.size() < 2) return "torqueCurve needs at least two points";
    for (std::size_t i = 0; i < torqueCurve.size(); ++i) {
        const TorquePoint& p = torqueCurve[i];
        if (!Inside(p.rpm, 0.0f, 20000.0f) || !Inside(p.torque, 0.0f, 20000.0f)) {
            return fmt::format("torqueCurve point {} is out of range", i);
        }
        // Strictly rising rpm keeps the divisor in TorqueAt above zero, so two points at the same
        // rpm are refused.
        if (i > 0 && !(p.rpm > torqueCurve[i - 1].rpm))
            return fmt::format("torqueCurve point {} does not rise in rpm", i);
    }
    if (!Inside(idleRpm, 300.0f, 3000.0f)) return "idleRpm must be 300..3000";
    if (!Inside(redlineRpm, idleRpm, 20000.0f)) return "redlineRpm must be idleRpm..20000";
    if (!(downshiftRpm > idleRpm && downshiftRpm < upshiftRpm))
        return "downshiftRpm must be between idleRpm and upshiftRpm";
    if (!(upshiftRpm <= redlineRpm)) return "upshiftRpm must not pass redlineRpm";
    if (gearRatios.empty()) return "gearRatios needs at least one gear";
    for (std::size_t i = 0; i < gearRatios.size(); ++i) {
        if (!Inside(gearRatios[i], 0.3f, 8.0f)) return fmt::format("gear {} ratio must be 0.3..8", i + 1);
        if (i > 0 && !(gearRatios[i] < gearRatios[i - 1]))
            return fmt::format("gear {} is not taller than gear {}", i + 1, i);
    }
    if (!Inside(reverseRatio, 0.3f, 8.0f)) return "reverseRatio must be 0.3..8";
    if (!Inside(finalDrive, 1.0f, 10.0f)) return "finalDrive must be 1..10";
    if (!Inside(shiftTime, 0.0f, 2.0f)) return "shiftTime must be 0..2 s";
    if (!Inside(efficiency, 0.3f, 1.0f)) return "efficiency must be 0.3..1";
    return std::nullopt;
}

// With the default curve, 3500 rpm lies halfway between 2500 (185) and 4500 (205) and gives 195.
float DrivetrainSettings::TorqueAt(float rpm) const {
    if (torqueCurve.empty()) return 0.0f;
    if (rpm <= torqueCurve.front().rpm) return torqueCurve.front().torque;
    for (std::size_t i = 1; i < torqueCurve.size(); ++i) {
        const TorquePoint& a = torqueCurve[i - 1];
        const TorquePoint& b = torqueCurve[i];
        if (rpm <= b.rpm) return a.torque + (b.torque - a.torque) * (rpm - a.rpm) / (b.rpm - a.rpm);
    }
    return torqueCurve.back().torque;
}

Drivetrain::Drivetrain(DrivetrainSettings settings) : settings_(std::move(settings)) {
    // A returned message means failure, and one bad field discards the whole set.
    if (settings_.Validate()) settings_ = DrivetrainSettings{};
    revs_ = settings_.idleRpm;
}

// Gear 0 must not be passed: gear - 1 would wrap to an index far outside gearRatios.
float Drivetrain::Ratio(int gear) const {
    if (gear < 0) return settings_.reverseRatio * settings_.finalDrive;
    return settings_.gearRatios[static_cast<std::size_t>(gear - 1)] * settings_.finalDrive;
}

void Drivetrain::ShiftTo(int gear) {
    gear_ = gear;
    shiftLeft_ = settings_.shiftTime;
}

float Drivetrain::Step(float wheelRpm, float throttle, bool reverse, float dt) {
    throttle = std::clamp(throttle, 0.0f, 1.0f);
    // Tested even during a shift, so a change of direction takes the new gear at once and restarts
    // the timer.
    if (reverse != (gear_ < 0)) ShiftTo(reverse ? -1 : 1);
    const float wheel = std::fabs(wheelRpm);
    const int top = static_cast<int>(settings_.gearRatios.size());
    if (!shifting() && gear_ > 0) {
        float coupled = wheel * Ratio(gear_);
        // With the defaults first gear multiplies by 3.2 * 4.1 = 13.12, so the box changes up
        // above about 457 wheel rpm and second gear then turns the engine at about 3940, well
        // clear of the 2600 down-shift point.
        if (coupled > settings_.upshiftRpm && gear_ < top) {
            ShiftTo(gear_ + 1);
        } else if (gear_ > 1 && coupled < settings_.downshiftRpm &&
                   wheel * Ratio(gear_ - 1) < settings_.upshiftRpm * kDownshiftMargin) {
            ShiftTo(gear_ - 1);
        }
    }
    // Below idle the clutch slips, which is what lets a car pull away from a standstill.
    float coupled = std::max(settings_.idleRpm, wheel * Ratio(gear_));
    // The step that starts a shift already spends its dt here. With a shiftTime of 0 this branch
    // is skipped and the new gear drives at once.
    if (shifting()) {
        shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
        revs_ = coupled;
        return 0.0f;
    }
    revs_ = std::min(coupled, settings_.redlineRpm);
    if (coupled >= settings_.redlineRpm) return 0.0f;
    // Full throttle at a standstill in first gear with the defaults: 130 * 13.12 * 0.85, about
    // 1450 newton metres.
    float torque = settings_.TorqueAt(revs_) * throttle * Ratio(gear_) * settings_.efficiency;
    return gear_ < 0 ? -torque : torque;
}

}  // namespace rp
