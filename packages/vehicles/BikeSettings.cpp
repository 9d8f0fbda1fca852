/*
 * Checks a bike's settings one field at a time and reports the first that is out of range as a
 * readable message, or nothing when they all pass. BikeControl::Awake calls it and, on any
 * message, replaces the whole set with the defaults.
 */
#include "packages/vehicles/BikeSettings.h"

namespace rp {

namespace {
// NaN fails every comparison, so a range test written as "inside" rejects it too.
bool Inside(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

std::optional<std::string> BikeSettings::Validate() const {
    if (auto problem = drivetrain.Validate()) return "drivetrain: " + *problem;
    if (!Inside(topSpeed, 20.0f, 400.0f)) return "topSpeed must be 20..400 km/h";
    if (!Inside(maxSteerAngle, 5.0f, 60.0f)) return "maxSteerAngle must be 5..60 degrees";
    // The upper bound is another field, so maxSteerAngle has to pass first; with that at 28, a
    // value of 30 is refused here.
    if (!Inside(topSpeedSteerAngle, 1.0f, maxSteerAngle)) return "topSpeedSteerAngle must be 1..maxSteerAngle";
    if (!Inside(steerRate, 10.0f, 1000.0f)) return "steerRate must be 10..1000 degrees a second";
    if (!Inside(brakeTorque, 0.0f, 10000.0f)) return "brakeTorque must be 0..10000 N m";
    if (!Inside(rearBrakeShare, 0.0f, 1.0f)) return "rearBrakeShare must be 0..1";
    if (!Inside(handbrakeTorque, 0.0f, 10000.0f)) return "handbrakeTorque must be 0..10000 N m";
    if (!Inside(maxLean, 0.0f, 70.0f)) return "maxLean must be 0..70 degrees";
    // maxLean is known to be 0..70 by now, so this range cannot be empty. With maxLean at 45 a
    // crashLean of 40 is refused.
    if (!Inside(crashLean, maxLean, 89.0f)) return "crashLean must be maxLean..89 degrees";
    if (!Inside(crashTilt, 10.0f, 89.0f)) return "crashTilt must be 10..89 degrees";
    if (!Inside(crashImpactSpeed, 1.0f, 100.0f)) return "crashImpactSpeed must be 1..100 m/s";
    if (!Inside(balance, 0.0f, 1000.0f)) return "balance must be 0..1000";
    if (!Inside(balanceDamping, 0.0f, 1000.0f)) return "balanceDamping must be 0..1000";
    if (!Inside(dragArea, 0.0f, 5.0f)) return "dragArea must be 0..5 m²";
    if (!Inside(slideSpeed, 0.1f, 20.0f)) return "slideSpeed must be 0.1..20 m/s";
    return std::nullopt;
}

}  // namespace rp
