#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

/// A box standing on y = 0 with its footprint centred at (x, z); its top is a roof when it stands
/// taller than the default reachable height.
inline void AddBlock(NavGeometry& g, float x, float z, float sizeX, float height, float sizeZ) {
    g.AddBox(Matrix4x4::identity(), {x, height * 0.5f, z}, {sizeX, height, sizeZ},
             NavMeshSettings{}.unreachableTopHeight);
}

/// Flat ground 0.5 m thick whose top is y = 0, from (x0, z0) to (x1, z1).
inline void AddGround(NavGeometry& g, float x0, float z0, float x1, float z1) {
    g.AddBox(Matrix4x4::identity(), {(x0 + x1) * 0.5f, -0.25f, (z0 + z1) * 0.5f}, {x1 - x0, 0.5f, z1 - z0});
}

/// A headless engine with a navigation service that reads only the geometry a test hands it.
class NavTest : public ::testing::Test {
protected:
    static NavMeshSettings Settings() {
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        return s;
    }
    explicit NavTest(NavMeshSettings settings = Settings())
        : nav_(world_.engine().AddService<NavMeshWorld>(std::move(settings))) {}

    /// Builds `geometry` into the mesh and waits for its tiles.
    std::uint32_t Bake(NavGeometry geometry) {
        const std::uint32_t id = nav_.AddGeometry(std::move(geometry));
        nav_.WaitForBuild();
        return id;
    }
    /// One walker in a fresh scene at `at`.
    NavMeshAgent& SpawnAgent(const Vector3& at, float speed = 3.5f) {
        NavMeshAgent* agent = nullptr;
        world_.Build("Street", [&](Scene&) {
            SceneObject& o = SceneObject::Create("Walker");
            o.transform().SetPosition(at);
            agent = &o.AddComponent<NavMeshAgent>();
            agent->SetSpeed(speed);
        });
        return *agent;
    }
    /// Steps frames until `done` or `seconds` of game time; true when `done` came first.
    template <class Pred>
    bool RunUntil(Pred done, float seconds) {
        return world_.RunUntil(done, seconds);
    }

    TestWorld world_;
    NavMeshWorld& nav_;
};

}  // namespace rp::test
