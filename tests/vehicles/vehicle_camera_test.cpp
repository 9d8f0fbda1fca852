/*
 * Checks where a chase camera settles around a box that stands in for a car. Chase builds road,
 * car and camera and runs one step, so a test starts with the camera already placed. Each test
 * then changes the scene, steps it again and reads the camera's state afresh, since state()
 * returns a copy that does not follow later steps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "core/LayerIndex.h"
#include "packages/vehicles/VehicleCamera.h"
#include "platform/math/Mathf.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneObject.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;

// A car-sized box on the vehicle layer at the origin heading +Z, and a chase camera on it.
struct Chase {
    Chase() {
        PhysicsScene::Box("Road", {0, -0.5f, 0}, {200, 1, 200}, LayerIndex::GroundLayer);
        // The box is 4.4 long and centred on z = 0, so its tail is at z = -2.2; the wall test
        // measures from there.
        car = &PhysicsScene::Box("Car", {0, 0.8f, 0}, {1.8f, 1.4f, 4.4f}, LayerIndex::VehicleHitLayer).gameObject();
        SceneObject& o = SceneObject::Create("VehicleCamera");
        camera = &o.AddComponent<VehicleCamera>();
        view.distance = 6.0f;
        view.height = 1.5f;
        view.Angle = 15.0f;
        view.fieldOfView = 55.0f;
        camera->SetTarget(car, view);
        scene.Step();
    }
    CameraState state() const { return camera->GetComponent<VirtualCamera>()->State(); }

    PhysicsScene scene{0.02f};
    SceneObject* car = nullptr;
    VehicleCamera* camera = nullptr;
    CameraViewSetting view;
};

TEST(VehicleCamera, SitsBehindAndAboveTheVehicleLookingDownAtItsViewSetting) {
    Chase c;
    CameraState s = c.state();
    EXPECT_LT(s.position.z, -5.0f) << "behind";
    EXPECT_GT(s.position.y, 2.5f) << "above";
    EXPECT_NEAR(s.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(s.fieldOfView, 55.0f, 1e-4f);
    // The rotated forward vector has length one, so -look.y is the sine of the downward pitch and
    // asin gives the angle back.
    Vector3 look = s.rotation * Vector3::forward();
    EXPECT_NEAR(std::asin(-look.y) * Mathf::Rad2Deg, 15.0f, 0.5f) << "looking down by the setting's angle";
    // The vehicle's own body does not push the camera in.
    Vector3 pivot = c.car->transform().TransformPoint(c.view.lookOffset);
    EXPECT_NEAR(Vector3::Distance(s.position, pivot), std::hypot(6.0f, 1.5f), 0.05f);
}

TEST(VehicleCamera, SwingsRoundBehindATurnedVehicleSmoothly) {
    Chase c;
    // A yaw of 90 degrees turns the heading from +Z to +X, so "behind" moves from -Z to -X.
    c.car->transform().SetEulerAngles({0, 90, 0});
    c.scene.Step();
    CameraState first = c.state();
    EXPECT_LT(first.position.z, -3.0f) << "not there in one frame";
    c.scene.Step(150);
    CameraState settled = c.state();
    EXPECT_LT(settled.position.x, -5.0f) << "behind the car's new heading";
    EXPECT_NEAR(settled.position.z, 0.0f, 0.2f);
}

TEST(VehicleCamera, AWallBehindTheVehicleKeepsTheCameraOnItsNearSide) {
    Chase c;
    // A building face 3 m behind the car's tail.
    PhysicsScene::Box("Building", {0, 5, -5.2f - 1.0f}, {30, 10, 2});
    c.scene.Step();
    CameraState s = c.state();
    EXPECT_GT(s.position.z, -5.2f) << "never inside or behind the wall";
    EXPECT_LT(s.position.z, -2.0f) << "still behind the car";
}

}  // namespace
}  // namespace rp
