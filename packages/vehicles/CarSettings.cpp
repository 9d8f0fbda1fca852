/*
 * Checks a car's settings one field at a time and returns a message for the first that is out of
 * range, or nothing when they all pass. Both ends of each range are allowed.
 */
#include "packages/vehicles/CarSettings.h"

namespace rp {

namespace {
// NaN fails every comparison, so a range test written as "inside" rejects it too.
bool Inside(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

std::optional<std::string> CarSettings::Validate() const {
    // The drivetrain checks itself; the prefix tells its message apart from one about the car's
    // own fields.
    if (auto problem = drivetrain.Validate()) return "drivetrain: " + *problem;
    if (!Inside(topSpeed, 20.0f, 400.0f)) return "topSpeed must be 20..400 km/h";
    if (!Inside(reverseTopSpeed, 5.0f, 60.0f)) return "reverseTopSpeed must be 5..60 km/h";
    if (!Inside(maxSteerAngle, 5.0f, 60.0f)) return "maxSteerAngle must be 5..60 degrees";
    // Bounded by maxSteerAngle, which therefore has to be checked first: with that at 34, a value
    // of 40 is refused here.
    if (!Inside(topSpeedSteerAngle, 1.0f, maxSteerAngle)) return "topSpeedSteerAngle must be 1..maxSteerAngle";
    if (!Inside(steerRate, 10.0f, 1000.0f)) return "steerRate must be 10..1000 degrees a second";
    if (!Inside(brakeTorque, 0.0f, 20000.0f)) return "brakeTorque must be 0..20000 N m";
    if (!Inside(rearBrakeShare, 0.0f, 1.0f)) return "rearBrakeShare must be 0..1";
    if (!Inside(handbrakeTorque, 0.0f, 20000.0f)) return "handbrakeTorque must be 0..20000 N m";
    if (!Inside(engineBraking, 0.0f, 2000.0f)) return "engineBraking must be 0..2000 N m";
    if (!Inside(antiRoll, 0.0f, 200000.0f)) return "antiRoll must be 0..200000 N/m";
    if (!Inside(dragArea, 0.0f, 5.0f)) return "dragArea must be 0..5 m²";
    if (!Inside(slideSpeed, 0.1f, 20.0f)) return "slideSpeed must be 0.1..20 m/s";
    return std::nullopt;
}

}  // namespace rp
