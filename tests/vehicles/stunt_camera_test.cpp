/*
 * A kinematic car is placed inside a stunt trigger and lifted out again, while a listener
 * component records what the stunt manager pays and how time runs. Payments arrive through the
 * global cash event, and the time scale is sampled once per frame. The tests then compare those
 * records with the camera's state, using real time because the stunt slows game time.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "tests/physics/PhysicsScene.h"
#include "vehicles/StuntCameraManager.h"

namespace rp {
namespace {

using test::PhysicsScene;

// Every payment with the real time it came at, and the time scale seen each frame.
struct Payments : Component {
    // Adding and removing name the same object and method, so disabling this component takes out
    // the listener it registered.
    void OnEnable() override { EventManager::AddOnAddCashEventListener({this, &Payments::Paid}); }
    void OnDisable() override { EventManager::RemoveOnAddCashEventListener({this, &Payments::Paid}); }
    void Paid(std::int32_t cash) {
        // Both lists grow together, so times[i] belongs to amounts[i].
        amounts.push_back(cash);
        times.push_back(Time::realtimeSinceStartup());
    }
    void Update() override { scales.push_back(Time::timeScale()); }
    std::vector<std::int32_t> amounts;
    std::vector<float> times;
    std::vector<float> scales;
};

// A stunt trigger and a car-like body of two shapes (hull and cabin) held above it.
struct Ramp : PhysicsScene {
    Ramp() : PhysicsScene(1.0f / 60.0f) {
        SceneObject& trigger = Trigger("Stunt", {0, 5, 0}, {6, 4, 6}).gameObject();
        stunt = &trigger.AddComponent<StuntCameraManager>();
        camera = &SceneObject::Create("StuntCamera").AddComponent<VirtualCamera>();
        // Starts switched off, so finding it enabled after a flight shows that the stunt turned it
        // on.
        camera->SetEnabled(false);
        stunt->stuntCamera = camera;
        car = &SceneObject::Create("Car");
        car->transform().SetPosition({0, 20, 0});
        car->AddComponent<BoxCollider>().SetSize({1.8f, 0.7f, 4.0f});
        SceneObject& cabin = SceneObject::Create("Cabin", &car->transform());
        cabin.transform().SetLocalPosition({0, 0.7f, 0});
        cabin.AddComponent<BoxCollider>().SetSize({1.6f, 0.6f, 2.0f});
        // One body on the root carries both boxes, so a single flight brings two shapes into the
        // trigger yet must count as one stunt.
        car->AddComponent<Rigidbody>().SetIsKinematic(true);
        payments = &SceneObject::Create("Payments").AddComponent<Payments>();
        Step(5);
    }
    // The car stays inside for 10 steps, about 0.17 s. The move back up is not stepped here, so
    // physics meets it only when the caller next advances the world.
    void FlyThrough() {
        car->transform().SetPosition({0, 5, 0});
        Step(10);
        car->transform().SetPosition({0, 20, 0});
    }
    StuntCameraManager* stunt = nullptr;
    VirtualCamera* camera = nullptr;
    SceneObject* car = nullptr;
    Payments* payments = nullptr;
};

TEST(StuntCameraManager, OneFlightPaysTwiceTwoRealSecondsApartAtHalfSpeed) {
    Ramp r;
    r.FlyThrough();
    ASSERT_EQ(r.payments->amounts.size(), 1u);
    EXPECT_TRUE(r.camera->enabled());
    EXPECT_EQ(r.stunt->vehicleTransform.get(), r.car);
    EXPECT_EQ(r.camera->follow(), &r.car->transform());
    r.world().Advance(2.5f);
    ASSERT_EQ(r.payments->amounts.size(), 2u);
    for (std::int32_t cash : r.payments->amounts) {
        EXPECT_GE(cash, 30);
        EXPECT_LE(cash, 70);
        EXPECT_EQ(cash % 10, 0);
    }
    // The tolerance is two and a half frames, about 0.04 s, as payments can only land on frame
    // boundaries.
    EXPECT_NEAR(r.payments->times[1] - r.payments->times[0], 2.0f, 2.5f / 60.0f);
    EXPECT_FALSE(r.camera->enabled());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Half speed from the first payment to the second, full speed after.
    const auto halves = std::count(r.payments->scales.begin(), r.payments->scales.end(), 0.5f);
    // Two real seconds at 60 frames each give about 120 slowed frames, with four allowed either
    // way.
    EXPECT_NEAR(static_cast<float>(halves), 2.0f * 60.0f, 4.0f);
    EXPECT_EQ(r.payments->scales.back(), 1.0f);
}

// The second flight begins half a second after the first, before that one's second payment is due.
// Each must still pay twice, giving four, and the time scale must end at 1 after both.
TEST(StuntCameraManager, AnotherFlightDuringTheFirstIsAStuntOfItsOwn) {
    Ramp r;
    r.FlyThrough();
    r.world().Advance(0.5f);
    r.FlyThrough();
    r.world().Advance(3.0f);
    EXPECT_EQ(r.payments->amounts.size(), 4u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace rp
