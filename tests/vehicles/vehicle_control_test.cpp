/*
 * Drives complete cars on a test road and judges them by what a player would notice: pace,
 * braking, grip, reversing, lights, skid marks and sound. Most tests start from Parked, which
 * builds a car and lets it settle, then set an input and step the scene until a time or a speed is
 * reached. An input stays on the car until a test replaces it. Speeds are in km/h and negative
 * when the car backs up, and steering is positive to the right.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "packages/vehicles/SkidMarks.h"
#include "packages/vehicles/VehicleControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "tests/vehicles/DrivingGround.h"

namespace rp {
namespace {

using test::DrivingGround;

// A car of `style` settled on its springs on the road, heading +Z.
struct Parked : DrivingGround {
    explicit Parked(CarStyle style = CarStyle::Sedan, TyreEffects effects = {}) {
        // The DrivingGround base is constructed before this body runs, so the road is there when
        // the car is built. The second that follows lets the springs come to rest, so that no test
        // measures the drop.
        car = &BuildCar(style, CarPaint::kRed, {0, 0, 0}, 0.0f, effects);
        Seconds(1.0f);
    }
    Vector3 position() const { return car->transform().position(); }
    // The cosine of the car's lean: 1 is upright, 0.98 is about 11 degrees, 0.9 about 26 degrees
    // and 0 is on its side.
    float uprightness() const { return Vector3::Dot(car->transform().up(), Vector3::up()); }
    void Drive(VehicleInput in) { car->input = in; }
    /// Full throttle until the car reaches `kmh`; the seconds it took.
    float AccelerateTo(float kmh, float limit = 40.0f) {
        Drive(Throttle());
        // The limit ends the wait for a car that never gets there. The top-speed test relies on a
        // result below the limit to mean that the speed was reached.
        return SecondsUntil([&] { return car->speed() >= kmh; }, limit);
    }
    VehicleControl* car = nullptr;
};

struct StyleCase {
    CarStyle style;
    const char* name;
    float zeroToFifty;  // seconds, the most we accept
};
// What a player expects of a city car: brisk enough to feel quick, a van a little slower.
const StyleCase kStyles[] = {{CarStyle::Hatchback, "hatchback", 4.5f},
                             {CarStyle::Sedan, "sedan", 4.5f},
                             {CarStyle::Van, "van", 6.5f},
                             {CarStyle::Taxi, "taxi", 4.5f},
                             {CarStyle::Police, "police", 4.5f}};

TEST(VehicleControl, EveryStyleRestsOnItsWheelsAndReachesFiftyInItsTime) {
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.name);
        // A new Parked for each style gives each car its own road and a standing start.
        Parked p(c.style);
        for (auto& w : p.car->wheels) EXPECT_TRUE(w->isGrounded());
        EXPECT_LT(std::fabs(p.car->speed()), 0.5f);
        EXPECT_GT(p.uprightness(), 0.999f);
        // The limit of 20 s lies well above the slowest accepted time, 6.5 s, so a sluggish car
        // fails on its measured time.
        float t = p.AccelerateTo(50.0f, 20.0f);
        EXPECT_LE(t, c.zeroToFifty);
        EXPECT_GT(t, 1.5f) << "no car in town is a rocket";
        EXPECT_NEAR(p.position().x, 0.0f, 0.3f) << "straight down the road";
        EXPECT_GT(p.position().z, 5.0f) << "and forwards";
    }
}

TEST(VehicleControl, ShiftsUpThroughEveryGearToItsTopSpeedAndHoldsThere) {
    Parked p;
    // A gear is added only when it differs from the last one noted. The list must therefore end as
    // exactly 1, 2, 3, 4, and a box that hunts, say 2, 3, 2, 3, fails as surely as one that skips
    // a gear.
    std::vector<int> gears{p.car->gear()};
    ASSERT_TRUE(p.car->engineAudio);
    const float idlePitch = p.car->engineAudio->pitch;
    float highestPitch = idlePitch;
    p.Drive(DrivingGround::Throttle());
    for (int i = 0; i < 1750; ++i) {
        p.scene().Step();
        // Checked on each step, because a brief overshoot during a shift would be gone by the end
        // of the run.
        EXPECT_LE(p.car->revs(), p.car->drivetrain().settings().redlineRpm);
        if (p.car->gear() != gears.back()) gears.push_back(p.car->gear());
        highestPitch = std::max(highestPitch, p.car->engineAudio->pitch);
    }
    EXPECT_EQ(gears, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(highestPitch, idlePitch * 2.0f) << "the engine's note climbs with the revs";
    const float top = p.car->settings.topSpeed;
    EXPECT_GT(p.car->speed(), top * 0.95f);
    EXPECT_LT(p.car->speed(), top + 3.0f) << "the governor holds the top speed";
}

TEST(VehicleControl, StopsFromFiftyWithinTwelveMetresInAStraightLineAndStaysStopped) {
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.name);
        Parked p(c.style);
        p.AccelerateTo(50.0f);
        // The position is taken after the run-up, so only the braking distance counts. From 50
        // km/h, which is 13.9 m/s, stopping in 12 m needs a mean deceleration of about 8 m/s².
        Vector3 from = p.position();
        p.Drive(DrivingGround::Brake());
        float t = p.SecondsUntil([&] { return p.car->speed() < 0.2f; }, 10.0f);
        EXPECT_LT(t, 2.0f);
        Vector3 travelled = p.position() - from;
        EXPECT_LT(travelled.z, 12.0f);
        EXPECT_NEAR(travelled.x, 0.0f, 0.5f);
        EXPECT_GT(p.uprightness(), 0.98f) << "no nose-dive onto the bumper";
        // Still on the pedal at a standstill for a moment: it does not roll back at once.
        p.Seconds(0.2f);
        EXPECT_GT(p.car->speed(), -0.5f);
        // Gear -1 is reverse. A brake held for longer does select it, as the standstill test
        // expects, so this check covers only the first moment after the stop.
        EXPECT_NE(p.car->gear(), -1);
    }
}

TEST(VehicleControl, HoldsASteadyCircleAtAGivenSteer) {
    Parked p;
    p.AccelerateTo(30.0f);
    // Hold 30 km/h with a quarter of the wheel's lock, as a driver holding a line would.
    auto hold = [&] {
        // A proportional speed hold, worked out anew before each step. At 28 km/h the error is 2,
        // giving throttle 0.6 and no brake; at 31 km/h it is -1, giving brake 0.3 and no throttle.
        // The clamps keep both pedals within 0 to 1 and ensure that they are never pressed
        // together.
        float error = 30.0f - p.car->speed();
        p.Drive({std::clamp(error * 0.3f, 0.0f, 1.0f), std::clamp(-error * 0.3f, 0.0f, 1.0f), 0.25f, false});
    };
    // These steps are not measured: they let the car move from its straight run into the circle,
    // which would otherwise spoil the mean.
    for (int i = 0; i < 400; ++i) {
        hold();
        p.scene().Step();
    }
    // Steady: the same radius (speed over turn rate) all the way round, not a spiral.
    std::vector<float> radii;
    for (int i = 0; i < 800; ++i) {
        hold();
        p.scene().Step();
        // Radius is speed over turn rate, and fabs keeps it positive whichever way the car turns.
        radii.push_back(p.car->GetComponent<Rigidbody>()->velocity().magnitude() /
                        std::fabs(p.car->GetComponent<Rigidbody>()->angularVelocity().y));
    }
    float mean = 0.0f;
    for (float r : radii) mean += r / static_cast<float>(radii.size());
    // Each sample must lie within 5% of the mean, so a radius that slowly grows or shrinks fails
    // even if its average looks right.
    for (float r : radii) EXPECT_NEAR(r, mean, mean * 0.05f);
    // The wheels' own geometry gives the radius; a little understeer widens it.
    float lock = p.car->steerAngle();
    // The factor turns degrees into radians for std::tan. At a steer angle of 10 degrees this
    // would give 2.75 / 0.176, a radius of about 15.6 m.
    float geometric = 2.75f / std::tan(lock * 0.017453292f);
    EXPECT_GT(lock, 0.0f) << "turning right";
    EXPECT_GT(mean, geometric * 0.95f);
    EXPECT_LT(mean, geometric * 1.2f);
    EXPECT_GT(p.uprightness(), 0.98f);
}

TEST(VehicleControl, StaysOnItsWheelsThroughAFullLockTurnAtTopSpeed) {
    for (CarStyle style : {CarStyle::Hatchback, CarStyle::Sedan, CarStyle::Van}) {
        for (float steer : {1.0f, -1.0f}) {
            // One number names both loop values: style n gives 10n + 1 on right lock and 10n - 1
            // on left lock.
            SCOPED_TRACE(static_cast<int>(style) * 10 + static_cast<int>(steer));
            Parked p(style);
            float top = p.car->settings.topSpeed;
            // Fatal on purpose: a car that never came near its top speed would make the roll check
            // below meaningless.
            ASSERT_LT(p.AccelerateTo(top - 3.0f, 60.0f), 60.0f);
            float lowest = 1.0f;
            p.Drive({1.0f, 0.0f, steer, false});
            float heading = p.car->transform().eulerAngles().y;
            for (int i = 0; i < 300; ++i) {
                p.scene().Step();
                // The worst lean of the whole turn is kept, since a car could tip and fall back
                // before the last step.
                lowest = std::min(lowest, p.uprightness());
            }
            EXPECT_GT(lowest, 0.9f) << "never rolls far, let alone over";
            // DeltaAngle takes the short way round, so going from 350 to 40 degrees counts as +50
            // and not -310. Multiplying by a steer of 1 or -1 then lets one check serve both
            // directions.
            float turned = Mathf::DeltaAngle(heading, p.car->transform().eulerAngles().y);
            EXPECT_GT(turned * steer, 30.0f) << "and it does turn, the way it was steered";
        }
    }
}

TEST(VehicleControl, TheBrakeHeldAtAStandstillBacksUpAndTheThrottleEndsIt) {
    Parked p;
    p.Drive(DrivingGround::Brake());
    p.Seconds(3.0f);
    EXPECT_TRUE(p.car->reversing());
    EXPECT_EQ(p.car->gear(), -1);
    EXPECT_LT(p.car->speed(), -8.0f);
    EXPECT_GT(p.car->speed(), -p.car->settings.reverseTopSpeed - 2.0f);
    EXPECT_LT(p.position().z, -3.0f);
    ASSERT_TRUE(p.car->reverseLights);
    EXPECT_GT(p.car->reverseLights->emission.r, 0.5f);
    // The throttle while backing first brakes, then drives forward again.
    p.Drive(DrivingGround::Throttle());
    // The car starts this wait moving backwards, so the time includes stopping it as well as
    // picking up speed forwards.
    float t = p.SecondsUntil([&] { return p.car->speed() > 5.0f; }, 8.0f);
    EXPECT_LT(t, 5.0f);
    EXPECT_FALSE(p.car->reversing());
    EXPECT_GE(p.car->gear(), 1);
}

TEST(VehicleControl, AHandbrakeTurnSlidesLeavingSkidMarksAndTheBrakeLightsGlow) {
    // Ground, marks and car are made one after the other here, because the car is handed the marks
    // when it is built. Parked builds its car in its own constructor and leaves no room for that.
    test::DrivingGround ground;
    SceneObject& marksObject = SceneObject::Create("SkidMarks");
    SkidMarks& marks = marksObject.AddComponent<SkidMarks>(64);
    VehicleControl& car = BuildCar(CarStyle::Sedan, CarPaint::kBlue, {0, 0, 0}, 0.0f, {&marks, nullptr});
    ground.Seconds(1.0f);
    car.input = DrivingGround::Throttle();
    ground.SecondsUntil([&] { return car.speed() >= 60.0f; }, 20.0f);
    EXPECT_EQ(marks.count(), 0) << "no marks from plain driving";
    EXPECT_FALSE(car.sliding());
    // Read while the car is still on the throttle, so it is the unbraked glow that the braked one
    // is compared with.
    float dim = car.brakeLights->emission.r;
    car.input = {0.0f, 0.3f, 0.6f, true};
    bool slid = false;
    for (int i = 0; i < 100; ++i) {
        ground.scene().Step();
        // Latched, because the slide may be over before the last of the 100 steps.
        slid = slid || car.sliding();
    }
    EXPECT_TRUE(slid);
    EXPECT_GT(marks.count(), 3);
    EXPECT_GT(car.brakeLights->emission.r, dim * 2.0f);
    EXPECT_GT(Vector3::Dot(car.transform().up(), Vector3::up()), 0.9f);
}

// The camera stands behind the car looking at it, then turns round while the steering swings the
// other way, then turns back.
TEST(VehicleControl, WheelMeshesShowTheSteeringWhileTheCameraMayShowTheCar) {
    Parked p;
    SceneObject& eye = SceneObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    // With no rotation the eye faces +Z, so from z = -8 it has the car at the origin in front of
    // it.
    eye.transform().SetPosition({0, 2, -8});
    eye.AddComponent<Camera>();
    const Transform& mesh = p.car->wheelMeshes[static_cast<std::size_t>(CarWheel::FrontLeft)]->transform();
    // The axle's sideways lean in the car's frame: the steering turns it, the wheel's roll does not.
    auto turn = [&] {
        // Bringing the axle into the car's frame removes the car's own heading. Its z is 0 with
        // the wheels straight and grows with the sine of the steer angle, so the 0.2 asked for
        // below is about 11.5 degrees.
        return (Quaternion::Inverse(p.car->transform().rotation()) * mesh.rotation() * Vector3::right()).z;
    };
    p.Drive({0.0f, 0.0f, 1.0f, false});
    p.Seconds(1.0f);
    const float inView = turn();
    EXPECT_GT(std::fabs(inView), 0.2f) << "the front wheel shows its lock";

    eye.transform().SetEulerAngles({0, 180, 0});
    p.Drive({0.0f, 0.0f, -1.0f, false});
    p.Seconds(1.0f);
    EXPECT_NEAR(turn(), inView, 1e-3f) << "out of view the mesh is left as it was";

    eye.transform().SetEulerAngles({0, 0, 0});
    p.Seconds(0.1f);
    // A negative product means that the two leans have opposite signs, whichever sign the first
    // one had.
    EXPECT_LT(turn() * inView, 0.0f) << "back in view it shows the other lock at once";
}

TEST(VehicleControl, BadSettingsAreLoggedAndTheDefaultsDrive) {
    test::DrivingGround ground;
    SceneObject& holder = SceneObject::Create("holder");
    // A car built under an inactive parent does not wake yet, which leaves time to spoil its
    // settings before they are first used.
    holder.SetActive(false);
    // Settings a scene might spoil, set before the car first wakes.
    CarStyle style = CarStyle::Sedan;
    VehicleControl& car = BuildCar(style, CarPaint::kSilver, {0, 0, 0}, 0.0f, {}, &holder.transform());
    // NaN makes every ordered comparison false, so a range check written as "too low or too high"
    // would let it through.
    car.settings.topSpeed = std::numeric_limits<float>::quiet_NaN();
    holder.SetActive(true);
    ground.Seconds(0.5f);
    EXPECT_TRUE(ground.scene().world().LogContains("topSpeed"));
    EXPECT_EQ(car.settings.topSpeed, CarSettings{}.topSpeed);
    car.input = DrivingGround::Throttle();
    ground.Seconds(3.0f);
    EXPECT_GT(car.speed(), 30.0f);
}

}  // namespace
}  // namespace rp
