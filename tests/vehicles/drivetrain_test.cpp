/*
 * These tests drive a gearbox model one time step at a time, feeding it a wheel speed, a throttle
 * and a reverse flag, then reading back torque, gear and revs. Shift points are taken from the
 * box's own settings rather than fixed numbers, so retuning the defaults moves the test speeds
 * with them. A last test spoils the settings one field at a time and checks the message that
 * validation gives.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "packages/vehicles/Drivetrain.h"

namespace rp {
namespace {

// Wheel speed that puts the engine at `rpm` in `gear` of the default box.
float WheelRpmFor(const DrivetrainSettings& s, int gear, float rpm) {
    // Gears count from 1 but the ratios from index 0, so gear must lie between 1 and the number of
    // ratios; reverse (-1) would read outside the list.
    return rpm / (s.gearRatios[static_cast<std::size_t>(gear - 1)] * s.finalDrive);
}

TEST(Drivetrain, ShiftsUpNearTheTopAndDownWhenTheRevsSagWithoutHunting) {
    Drivetrain box;
    const DrivetrainSettings& s = box.settings();
    const float dt = 0.02f;
    // Seeded with the starting gear so back() is valid; later entries are changes only, so hunting
    // would show up as extra entries such as 1, 2, 1, 2.
    std::vector<int> gears{box.gear()};
    float wheel = 0.0f;
    // A steady pull up to a speed the top gear can hold, then a steady slow-down to a stop.
    const float top = WheelRpmFor(s, static_cast<int>(s.gearRatios.size()), s.upshiftRpm * 0.95f);
    // The wheel speed outlives each call, so the slow-down starts where the pull ended. 2000 steps
    // of 0.02 s make 40 simulated seconds.
    auto run = [&](float step) {
        for (int i = 0; i < 2000; ++i) {
            wheel = std::clamp(wheel + step, 0.0f, top);
            // Throttle stays full even while slowing, so the downshifts must come from falling
            // revs.
            float torque = box.Step(wheel, 1.0f, false, dt);
            if (box.shifting()) {
                EXPECT_EQ(torque, 0.0f) << "no drive while the box changes gear";
            }
            EXPECT_LE(box.revs(), s.redlineRpm);
            EXPECT_GE(box.revs(), s.idleRpm);
            if (box.gear() != gears.back()) gears.push_back(box.gear());
        }
    };
    run(1.0f);
    EXPECT_EQ(gears, (std::vector<int>{1, 2, 3, 4})) << "up through every gear, once each";
    run(-1.0f);
    EXPECT_EQ(gears, (std::vector<int>{1, 2, 3, 4, 3, 2, 1})) << "and back down to first";
}

TEST(Drivetrain, PullsFromAStandstillAndTheLimiterCutsAtTheRedline) {
    Drivetrain box;
    const DrivetrainSettings& s = box.settings();
    EXPECT_GT(box.Step(0.0f, 1.0f, false, 0.02f), 0.0f) << "the clutch slips at idle, so the car pulls away";
    EXPECT_EQ(box.Step(0.0f, 0.0f, false, 0.02f), 0.0f) << "no throttle, no drive";
    // A box with one gear cannot change up out of the way of the limiter.
    DrivetrainSettings oneGear = s;
    oneGear.gearRatios = {3.2f};
    Drivetrain single(oneGear);
    EXPECT_EQ(single.Step(WheelRpmFor(oneGear, 1, s.redlineRpm * 1.05f), 1.0f, false, 0.02f), 0.0f);
    EXPECT_EQ(single.revs(), s.redlineRpm);
}

TEST(Drivetrain, ReverseDrivesBackwardsAfterAShift) {
    Drivetrain box;
    EXPECT_EQ(box.Step(0.0f, 1.0f, true, 0.02f), 0.0f) << "changing into reverse takes the shift time";
    EXPECT_EQ(box.gear(), -1);
    float torque = 0.0f;
    // Gives the shift at most 50 steps, one second; if drive never arrives, torque stays 0 and the
    // check below fails instead of looping forever.
    for (int i = 0; i < 50 && torque == 0.0f; ++i) torque = box.Step(0.0f, 1.0f, true, 0.02f);
    EXPECT_LT(torque, 0.0f);
}

TEST(DrivetrainSettings, RejectsEachBadFieldByName) {
    struct Case {
        const char* field;
        void (*spoil)(DrivetrainSettings&);
    };
    const Case cases[] = {
        {"torqueCurve", [](DrivetrainSettings& s) { s.torqueCurve.resize(1); }},
        {"torqueCurve", [](DrivetrainSettings& s) { s.torqueCurve[2].rpm = s.torqueCurve[1].rpm; }},
        {"idleRpm", [](DrivetrainSettings& s) { s.idleRpm = std::numeric_limits<float>::quiet_NaN(); }},
        {"downshiftRpm", [](DrivetrainSettings& s) { s.downshiftRpm = s.upshiftRpm + 1.0f; }},
        {"upshiftRpm", [](DrivetrainSettings& s) { s.upshiftRpm = s.redlineRpm + 100.0f; }},
        {"gear 3", [](DrivetrainSettings& s) { s.gearRatios[2] = s.gearRatios[1]; }},
        {"finalDrive", [](DrivetrainSettings& s) { s.finalDrive = 0.0f; }},
        {"shiftTime", [](DrivetrainSettings& s) { s.shiftTime = -0.1f; }},
    };
    // The untouched defaults must pass, or the cases below would prove nothing about the field
    // they spoil.
    EXPECT_FALSE(DrivetrainSettings{}.Validate());
    for (const Case& c : cases) {
        DrivetrainSettings s;
        c.spoil(s);
        auto problem = s.Validate();
        // Stops here when no problem is reported, since the next line dereferences it.
        ASSERT_TRUE(problem) << c.field;
        EXPECT_NE(problem->find(c.field), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace rp
