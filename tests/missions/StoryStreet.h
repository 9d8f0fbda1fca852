#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/CitizenAIController.h"
#include "ai/HumanAI.h"
#include "content/prefabs/CheckpointLevels.h"
#include "content/prefabs/CheckpointLevelsFile.h"
#include "content/prefabs/HumanTemplates.h"
#include "content/prefabs/PopupScreens.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "core/LayerIndex.h"
#include "missions/LevelsManager.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Health.h"
#include "tests/support/TestWorld.h"
#include "ui/GenericPopup.h"

namespace rp::test {

/// What OnAddCash was asked to pay, in order.
struct CashListener : Component {
    void OnEnable() override { EventManager::AddOnAddCashEventListener({this, &CashListener::Paid}); }
    void OnDisable() override { EventManager::RemoveOnAddCashEventListener({this, &CashListener::Paid}); }
    void Paid(std::int32_t amount) { paid.push_back(amount); }
    std::vector<std::int32_t> paid;
};

/// The "Gameplay" scene in story mode on a flat square of ground without the city: the popup,
/// physics, a player to move about by hand, the checkpoint levels of `plans`, and a citizen pool
/// of `pool` gangsters (without a value: no pool at all).
class StoryStreet {
public:
    static constexpr Vector3 kAside{0, 0, -60};

    explicit StoryStreet(const std::vector<CheckpointLevelPlan>& plans, std::optional<int> pool = std::nullopt,
                         const std::function<void(SceneObject& player)>& equip = {}) {
        world_.engine().AddService<PhysicsWorld>();
        NavMeshSettings nav;
        nav.collectSceneGeometry = false;
        world_.engine().AddService<NavMeshWorld>(nav);
        LayerIndex::SetUp();
        world_.Build(kCheckpointLevelsScene, [&](Scene& scene) {
            popup = BuildPopupScreens().popup;
            SceneObject& ground = SceneObject::Create("Ground");
            ground.SetLayer(LayerIndex::GroundLayer);
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({700, 1, 700});
            SceneObject& p = SceneObject::Create("Player");
            p.SetTag("Player");
            p.SetLayer(LayerIndex::CharacterLayer);
            // Clear of every level's spots, in the test streets and in the city.
            p.transform().SetPosition(kAside);
            CharacterController& capsule = p.AddComponent<CharacterController>();
            capsule.SetCenter({0, 0.9f, 0});
            capsule.SetHeight(1.8f);
            capsule.SetRadius(0.3f);
            if (equip) equip(p);
            GameController::AddPlayer(&p);
            player = &p;
            if (pool) {
                SceneObject& o = SceneObject::Create("Citizens");
                o.transform().SetPosition({0, 0, -300});
                citizens = &o.AddComponent<CitizenAIController>();
                citizens->humanPopulation = *pool;
                if (*pool > 0) citizens->humanAI = {HumanTemplates::Gangster(0, nullptr)};
            }
            cash = &SceneObject::Create("Cash").AddComponent<CashListener>();
            BuildCheckpointLevels(scene, SceneObject::Create("LevelManager"), plans);
        });
        levels = LevelsManager::Instance.get();
        // The pool is made two seconds after the player's arrival, one human every 100 ms.
        world_.Advance(pool ? 2.5f + 0.1f * static_cast<float>(*pool) : 0.1f);
    }

    /// The player put down at `at`, and a few physics steps for the triggers to notice.
    void Teleport(const Vector3& at) {
        player->transform().SetPosition(at);
        Physics::SyncTransforms();
        world_.Step(3);
    }
    /// Some other body moved to `at` the same way.
    void Move(SceneObject& body, const Vector3& at) {
        body.transform().SetPosition(at);
        Physics::SyncTransforms();
        world_.Step(3);
    }
    bool PopupUp() const { return popup->PopupActivation(); }
    std::string PopupTitle() const { return popup->popupTitle_TMP ? popup->popupTitle_TMP->text() : ""; }
    std::string PopupBody() const { return popup->bodyText_TMP ? popup->bodyText_TMP->text() : ""; }
    /// Presses the only button of a one-button box, or the first (`first`) or second of two.
    void Answer(bool first = true) {
        ASSERT_TRUE(PopupUp());
        if (popup->btn1->gameObject().activeSelf())
            popup->btn1->Press();
        else
            (first ? popup->btn2 : popup->btn3)->Press();
        world_.Step();
    }
    /// Answers every box that comes up, accepting a mission prompt, until none is up.
    void AnswerAll() {
        for (int i = 0; i < 10 && PopupUp(); ++i) Answer(true);
    }
    /// Kills every enemy the current checkpoint has left.
    void KillCheckpointEnemies() {
        ASSERT_NE(citizens, nullptr);
        const auto enemies = citizens->checkpointEnemies;
        for (const Ref<HumanAI>& e : enemies)
            if (HumanAI* ai = e.get(); ai && ai->health) ai->health->TakeDamage(player, 100000);
        world_.Step();
    }

    TestWorld& world() { return world_; }

    GenericPopup* popup = nullptr;
    SceneObject* player = nullptr;
    CitizenAIController* citizens = nullptr;
    CashListener* cash = nullptr;
    LevelsManager* levels = nullptr;

private:
    TestWorld world_{0.02f};
};

}  // namespace rp::test
