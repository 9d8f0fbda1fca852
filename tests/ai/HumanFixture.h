#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ai/AIShootingSystem.h"
#include "ai/AITrace.h"
#include "ai/HumanAI.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanoidController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "player/Health.h"
#include "tests/nav/NavFixtures.h"
#include "tests/support/TestWorld.h"

namespace rp::test {

/// Layer the test humans stand on, apart from the player's.
inline constexpr int kHumanLayer = 13;

/// A street for humans: 60 m of flat walkable ground (x and z from 0 to 60), physics, and a
/// player standing on it with a body that fists and bullets can hit.
class HumanTest : public ::testing::Test {
protected:
    HumanTest()
        : physics_(world_.engine().AddService<PhysicsWorld>()),
          nav_(world_.engine().AddService<NavMeshWorld>(Settings())) {
        LayerIndex::SetUp();
        world_.Build("Street", [](Scene&) {});
    }

    static NavMeshSettings Settings() {
        NavMeshSettings s;
        s.collectSceneGeometry = false;
        return s;
    }
    void BakeGround(std::function<void(NavGeometry&)> extra = {}) {
        NavGeometry g;
        AddGround(g, 0, 0, 60, 60);
        if (extra) extra(g);
        nav_.AddGeometry(std::move(g));
        nav_.WaitForBuild();
    }

    /// The registered player, with 1000 hit points and its hit point at chest height.
    SceneObject& SpawnPlayer(const Vector3& at) {
        SceneObject& p = SceneObject::Create("Player");
        p.SetTag("Player");
        p.SetLayer(LayerIndex::CharacterLayer);
        p.transform().SetPosition(at);
        // The player moves by its controller, so the humans' fists and cars meet it as they would.
        auto& body = p.AddComponent<CharacterController>();
        body.SetCenter({0, 1, 0});
        body.SetRadius(0.4f);
        body.SetHeight(2.0f);
        SceneObject& chest = SceneObject::Create("Chest", &p.transform());
        chest.transform().SetLocalPosition({0, 1.2f, 0});
        playerHealth_ = &p.AddComponent<Health>();
        playerHealth_->hitPoint = &chest;
        playerHealth_->stats.health = playerHealth_->stats.maxHealth = 1000;
        GameController::AddPlayer(&p);
        player_ = &p;
        return p;
    }

    /// A human built as the templates build one; `configure` runs before it wakes, as scene
    /// data does. With `walks` false it has no navigation agent (a pure distance case).
    HumanAI& SpawnHuman(const Vector3& at, const std::function<void(HumanAI&)>& configure = {}, bool walks = true,
                        const std::string& name = "Human") {
        SceneObject& h = SceneObject::Create(name);
        h.SetActive(false);
        h.SetLayer(kHumanLayer);
        h.transform().SetPosition(at);
        auto& body = h.AddComponent<BoxCollider>();
        body.SetCenter({0, 1, 0});
        body.SetSize({0.6f, 2.0f, 0.6f});
        if (walks) h.AddComponent<NavMeshAgent>().SetStoppingDistance(0.5f);
        h.AddComponent<Animator>().SetController(SharedHumanoidController());
        h.AddComponent<Health>().useHitReaction = false;
        h.AddComponent<AIShootingSystem>();
        HumanAI& ai = h.AddComponent<HumanAI>();
        if (configure) configure(ai);
        h.SetActive(true);
        return ai;
    }

    /// A group of waypoints: a parent with one child per point, in order.
    SceneObject& WaypointGroup(const std::vector<Vector3>& points) {
        SceneObject& group = SceneObject::Create("Waypoints");
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject& p = SceneObject::Create(fmt::format("Point{}", i), &group.transform());
            p.transform().SetPosition(points[i]);
        }
        return group;
    }

    template <class Pred>
    bool RunUntil(Pred done, float seconds) {
        return world_.RunUntil(done, seconds);
    }

    TestWorld world_;
    PhysicsWorld& physics_;
    NavMeshWorld& nav_;
    SceneObject* player_ = nullptr;
    Health* playerHealth_ = nullptr;
};

}  // namespace rp::test
