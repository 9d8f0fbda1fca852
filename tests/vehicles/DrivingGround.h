#pragma once

#include <cmath>

#include "content/prefabs/VehicleModels.h"
#include "packages/vehicles/VehicleInput.h"
#include "tests/physics/PhysicsScene.h"

namespace rp::test {

/// A wide flat road in a physics world stepped at 50 Hz, one physics step a frame.
class DrivingGround {
public:
    // Tiles rather than one vast box: wheel rays start missing a box some kilometres across.
    DrivingGround() {
        for (int x = -3; x < 3; ++x) {
            for (int z = -1; z < 11; ++z) {
                PhysicsScene::Box("Road", {x * 200.0f + 100.0f, -0.5f, z * 200.0f + 100.0f}, {200, 1, 200}, 9);
            }
        }
    }

    PhysicsScene& scene() { return scene_; }
    void Seconds(float s) { scene_.Step(static_cast<int>(std::lround(s / 0.02f))); }
    /// Steps until `done` holds or `limit` seconds pass; returns the seconds it took, or a value
    /// past `limit` when it never held.
    template <class Done>
    float SecondsUntil(Done done, float limit) {
        for (float t = 0.0f; t <= limit; t += 0.02f) {
            if (done()) return t;
            scene_.Step();
        }
        return limit + 1.0f;
    }

    static VehicleInput Throttle(float amount = 1.0f, float steer = 0.0f) { return {amount, 0.0f, steer, false}; }
    static VehicleInput Brake(float amount = 1.0f) { return {0.0f, amount, 0.0f, false}; }

private:
    PhysicsScene scene_{0.02f};
};

}  // namespace rp::test
