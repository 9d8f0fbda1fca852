#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody.h"
#include "tests/vehicles/TrafficStreets.h"

namespace rp {
namespace {

using test::TrafficStreets;

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

// The north street's signal (phase 1) green for the first `green` seconds of a long cycle, red
// after it.
void NorthGreenFor(WaysControl& ways, float green, float red) {
    ways.greenTime = red * 0.5f;
    ways.amberTime = 0.0f;
    ways.clearTime = 0.0f;
    // Phase 1 runs half a cycle behind phase 0: start it `green` seconds from its end.
    ways.cycleOffset = ways.CycleLength() * 0.5f + (ways.greenTime - green);
}

TEST(AIVehicle, FollowsItsLaneRoundTheCornerIntoTheCrossStreet) {
    TrafficStreets s;
    NorthGreenFor(*s.ways, 1000.0f, 10.0f);
    AIVehicle& ai = s.Car();
    Transform& car = ai.transform();
    float worstOnStreet = 0.0f;
    float topSpeed = 0.0f;
    const float t = s.SecondsUntil(
        [&] {
            const Vector3 p = car.position();
            topSpeed = std::max(topSpeed, ai.GetComponent<VehicleControl>()->speed());
            // Straight street away from the junction: it must be in its lane there. A car 1.8 m
            // wide in a 3.5 m lane touches the lane line at 0.85 m off.
            const bool onNorth = p.z > 10.0f && p.z < TrafficStreets::kJunction.z - 25.0f;
            const bool onEast = p.x > 30.0f && std::fabs(p.z - TrafficStreets::kJunction.z) < 6.0f;
            if (onNorth) worstOnStreet = std::max(worstOnStreet, std::fabs(p.x - TrafficStreets::kLane));
            if (onEast)
                worstOnStreet =
                    std::max(worstOnStreet, std::fabs(p.z - (TrafficStreets::kJunction.z - TrafficStreets::kLane)));
            return p.x > 90.0f;
        },
        60.0f);
    EXPECT_LT(t, 30.0f) << "never got far along the cross street";
    EXPECT_LT(worstOnStreet, 0.6f);
    EXPECT_GT(topSpeed, 30.0f) << "crawled the straight";
    EXPECT_LT(topSpeed, 46.0f);
    EXPECT_GT(Vector3::Dot(car.forward(), Vector3::right()), 0.98f) << "not heading down the cross street";
}

TEST(AIVehicle, SlowsForTheCornerBeforeTakingIt) {
    TrafficStreets s;
    NorthGreenFor(*s.ways, 1000.0f, 10.0f);
    AIVehicle& ai = s.Car();
    float atCorner = 1000.0f;
    s.SecondsUntil(
        [&] {
            const Vector3 p = ai.transform().position();
            if (Flat(p, TrafficStreets::kJunction) < 9.0f)
                atCorner = std::min(atCorner, ai.GetComponent<VehicleControl>()->speed());
            return p.x > 20.0f;
        },
        40.0f);
    EXPECT_LT(atCorner, 22.0f);
}

TEST(AIVehicle, WaitsAtARedLightAndGoesOnGreen) {
    TrafficStreets s;
    // Red from the start for 30 s: longer than a jam may last, which a wait at a signal is not.
    NorthGreenFor(*s.ways, 0.0f, 60.0f);
    s.ways->cycleOffset = 0.0f;
    s.ways->greenTime = 30.0f;  // phase 0 (the east street) green for 30 s, then phase 1
    AIVehicle& ai = s.Car(40.0f);
    VehicleControl& car = *ai.GetComponent<VehicleControl>();
    const Vector3 stopNode = s.north.back()->transform().position();
    s.Seconds(25.0f);
    EXPECT_TRUE(ai.gameObject().activeSelf()) << "a car waiting at a red light was taken off the street";
    EXPECT_EQ(ai.hold(), TrafficHold::Signal);
    EXPECT_LT(std::fabs(car.speed()), 1.0f);
    const float short_ = stopNode.z - ai.transform().position().z;
    EXPECT_GT(short_, 0.5f) << "ran into the junction";
    EXPECT_LT(short_, 6.0f) << "stopped well short of the line";
    // Green from 30 s on.
    const float gone = s.SecondsUntil([&] { return ai.transform().position().x > 30.0f; }, 20.0f);
    EXPECT_LT(gone, 15.0f);
}

struct ObstacleCase {
    const char* name;
    bool car;  // a parked car, else a pedestrian-sized box
};
const ObstacleCase kObstacles[] = {{"parked car", true}, {"pedestrian", false}};

TEST(AIVehicle, StopsBehindWhatStandsInItsLaneWithoutTouchingIt) {
    for (const ObstacleCase& c : kObstacles) {
        SCOPED_TRACE(c.name);
        TrafficStreets s;
        NorthGreenFor(*s.ways, 1000.0f, 10.0f);
        Transform* obstacle = nullptr;
        if (c.car) {
            obstacle = &BuildCar(CarStyle::Van, CarPaint::kWhite, {TrafficStreets::kLane, 0, 70}, 0.0f).transform();
        } else {
            SceneObject& walker = SceneObject::Create("Walker");
            walker.transform().SetPosition({TrafficStreets::kLane, 0.9f, 70});
            walker.AddComponent<BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
            obstacle = &walker.transform();
        }
        s.Seconds(0.5f);
        const Vector3 before = obstacle->position();
        AIVehicle& ai = s.Car();
        s.Seconds(20.0f);
        EXPECT_LT(Flat(obstacle->position(), before), 0.05f) << "pushed it";
        EXPECT_EQ(ai.hold(), TrafficHold::Obstacle);
        const float gap = 70.0f - ai.transform().position().z;
        EXPECT_GT(gap, c.car ? 5.0f : 3.0f);
        EXPECT_LT(gap, 12.0f) << "stopped far back";
    }
}

// Nearer than the width of the car's look-ahead sphere, a car standing in front is still seen:
// a look that set out from the bumper started inside it, missed it and drove into it.
TEST(AIVehicle, StaysBehindACarStandingJustAheadOfItsBumper) {
    TrafficStreets s;
    NorthGreenFor(*s.ways, 1000.0f, 10.0f);
    AIVehicle& ai = s.Car();
    const BoxCollider& hull = *ai.GetComponent<BoxCollider>();
    const float bumper = ai.transform().position().z + hull.center().z + hull.size().z * 0.5f;
    VehicleControl& van = BuildCar(CarStyle::Van, CarPaint::kWhite, {TrafficStreets::kLane, 0, 40}, 0.0f);
    const BoxCollider& vanHull = *van.GetComponent<BoxCollider>();
    const float vanRear = vanHull.center().z - vanHull.size().z * 0.5f;
    van.transform().SetPosition({TrafficStreets::kLane, 0, bumper + 1.0f - vanRear});
    s.Seconds(0.5f);
    const Vector3 before = van.transform().position();
    s.Seconds(10.0f);
    EXPECT_LT(Flat(van.transform().position(), before), 0.05f) << "pushed it";
    EXPECT_EQ(ai.hold(), TrafficHold::Obstacle);
}

// The car looks ahead only every few steps: someone stepping into its lane between two looks,
// at the edge of its braking distance, must still be stopped for.
TEST(AIVehicle, StopsForAWalkerSteppingOutInFrontAtCruisingSpeed) {
    TrafficStreets s;
    NorthGreenFor(*s.ways, 1000.0f, 10.0f);
    AIVehicle& ai = s.Car();
    const VehicleControl& car = *ai.GetComponent<VehicleControl>();
    ASSERT_LT(s.SecondsUntil([&] { return car.speed() > 35.0f && ai.transform().position().z > 30.0f; }, 20.0f), 20.0f);
    // Bumper to walker a little more than the hard braking distance from 40 km/h and the gap.
    const float at = ai.transform().position().z + 2.3f + 14.0f;
    SceneObject& walker = SceneObject::Create("Walker");
    walker.transform().SetPosition({TrafficStreets::kLane, 0.9f, at});
    walker.AddComponent<BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
    s.Seconds(8.0f);
    EXPECT_LT(Flat(walker.transform().position(), {TrafficStreets::kLane, 0, at}), 0.05f) << "pushed it";
    EXPECT_LT(car.speed(), 1.0f);
    EXPECT_GT(at - 0.25f - (ai.transform().position().z + 2.3f), 0.3f) << "stopped too close";
}

TEST(AIVehicle, ThatCannotGetOnLeavesTheStreetAfterTwentySeconds) {
    TrafficStreets s;
    NorthGreenFor(*s.ways, 1000.0f, 10.0f);
    SceneObject& wreck = SceneObject::Create("Wreck");
    wreck.transform().SetPosition({0, 1, 60});
    wreck.AddComponent<BoxCollider>().SetSize({12, 2, 2});
    AIVehicle& ai = s.Car(40.0f);
    s.Seconds(15.0f);
    EXPECT_TRUE(ai.gameObject().activeSelf());
    s.Seconds(10.0f);
    EXPECT_FALSE(ai.gameObject().activeSelf());
}

struct MishapCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    float within;  // seconds by which it must be back on its wheels in its lane
};
const MishapCase kMishaps[] = {
    {"on its roof", {TrafficStreets::kLane, 1.5f, 30}, {0, 0, 180}, 3.5f},
    {"on its side", {TrafficStreets::kLane, 1.5f, 30}, {0, 0, 90}, 3.5f},
    {"below the road", {TrafficStreets::kLane, -8.0f, 30}, {0, 0, 0}, 0.1f},
};

TEST(AIVehicle, PutsItselfBackOnItsWheelsInItsLane) {
    for (const MishapCase& c : kMishaps) {
        SCOPED_TRACE(c.name);
        TrafficStreets s;
        NorthGreenFor(*s.ways, 1000.0f, 10.0f);
        AIVehicle& ai = s.Car(20.0f);
        s.Seconds(1.0f);
        ai.transform().SetPositionAndRotation(c.position, Quaternion::Euler(c.euler));
        ai.GetComponent<Rigidbody>()->MovePosition(c.position);
        ai.GetComponent<Rigidbody>()->MoveRotation(Quaternion::Euler(c.euler));
        // Still down for most of the wait: nobody rights a car the moment it tips.
        if (c.within > 1.0f) {
            s.Seconds(2.0f);
            EXPECT_LT(Vector3::Dot(ai.transform().up(), Vector3::up()), 0.5f);
        }
        const float t = s.SecondsUntil(
            [&] {
                const Vector3 p = ai.transform().position();
                return Vector3::Dot(ai.transform().up(), Vector3::up()) > 0.95f && p.y > 0.0f && p.y < 1.0f;
            },
            c.within);
        EXPECT_LE(t, c.within);
        EXPECT_TRUE(ai.gameObject().activeSelf());
        EXPECT_LT(std::fabs(ai.LaneError()), 0.3f);
        s.Seconds(2.0f);
        EXPECT_GT(Vector3::Dot(ai.transform().up(), Vector3::up()), 0.95f) << "fell over again";
    }
}

}  // namespace
}  // namespace rp
