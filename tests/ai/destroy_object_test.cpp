/*
 * Checks that an object placed in the street removes itself when it is far from the player and out
 * of sight, and that the traffic manager's count of people drops by one when it goes. The fixture
 * builds a scene with a manager and a player who is not yet registered, so a test can choose when
 * the player becomes known. Passerby makes the object, body_ sets whether it is seen, and Survives
 * lets one check period run.
 */
#include <gtest/gtest.h>

#include "ai/DestroyObject.h"
#include "core/EventManager.h"
#include "core/GameController.h"
#include "packages/vehicles/AIContoller.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace rp::test {
namespace {

/// A body whose visibility the test decides, as the renderer would after a frame.
struct SeenBody : Renderer {
    Bounds bounds() const override { return Bounds(transform().position(), {1, 2, 1}); }
    void Seen(bool value) { visible_ = value; }
};

class DestroyObjectTest : public ::testing::Test {
protected:
    DestroyObjectTest() {
        world_.Build("Street", [](Scene&) {});
        manager_ = &SceneObject::Create("AIContoller").AddComponent<AIContoller>();
        manager_->currentHumans = 5;
        manager_->currentVehicles = 3;
        player_ = &SceneObject::Create("Player");
        player_->SetTag("Player");
    }

    /// A passer-by `metres` from the player, counted as a person in the traffic manager.
    DestroyObject& Passerby(float metres) {
        SceneObject& root = SceneObject::Create("Passerby");
        root.transform().SetPosition({metres, 0, 0});
        body_ = &SceneObject::Create("Body", &root.transform()).AddComponent<SeenBody>();
        DestroyObject& d = root.AddComponent<DestroyObject>();
        d.myRoot = &root;
        d.myBody = body_;
        d.human = true;
        return d;
    }

    /// Steps one check period; true while the passer-by `d` belongs to still exists.
    bool Survives(const Ref<SceneObject>& root) {
        // The extra 0.1 s carries the clock past the period, so a check falls due inside the wait.
        world_.Advance(DestroyObject::kCheckPeriod + 0.1f);
        return static_cast<bool>(root);
    }

    TestWorld world_;
    AIContoller* manager_ = nullptr;
    SceneObject* player_ = nullptr;
    // Points at the body of the latest passer-by, so once that passer-by is gone it must not be
    // used until Passerby has run again.
    SeenBody* body_ = nullptr;
};

TEST_F(DestroyObjectTest, AFarUnseenObjectGoesAndCountsOneFewer) {
    GameController::AddPlayer(player_);
    struct Case {
        float metres;
        bool seen;
        bool goes;
    };
    // At 150 m it stays even unseen, and at 160 m it stays while seen; both conditions must hold
    // before it goes.
    for (const Case c : {Case{150.0f, false, false}, Case{160.0f, true, false}, Case{160.0f, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.metres << " m, seen " << c.seen);
        DestroyObject& d = Passerby(c.metres);
        body_->Seen(c.seen);
        // Taken before the wait because d dies with its object; the Ref turns false instead of
        // dangling.
        const Ref<SceneObject> root = d.myRoot;
        const int before = manager_->currentHumans;
        EXPECT_EQ(Survives(root), !c.goes);
        EXPECT_EQ(manager_->currentHumans, before - (c.goes ? 1 : 0));
        EXPECT_EQ(manager_->currentVehicles, 3) << "a person is not a car";
        if (root) Destroy(*root);
        world_.Step();
    }
}

TEST_F(DestroyObjectTest, ItWaitsForTheCameraToLookAwayAndForThePlayerToExist) {
    DestroyObject& d = Passerby(400.0f);
    const Ref<SceneObject> root = d.myRoot;
    EXPECT_TRUE(Survives(root)) << "no player yet";
    GameController::AddPlayer(player_);
    EventManager::InvokeOnPlayerSpawnedEvent(player_);
    body_->Seen(true);
    EXPECT_TRUE(Survives(root));
    body_->Seen(false);
    EXPECT_FALSE(Survives(root));
}

TEST_F(DestroyObjectTest, SwitchedOffAndOnItStillClearsItselfAwayAndTheCountersStayAtZero) {
    GameController::AddPlayer(player_);
    // Starting from zero, an unguarded decrement would show as -1.
    manager_->currentHumans = 0;
    DestroyObject& d = Passerby(10.0f);
    const Ref<SceneObject> root = d.myRoot;
    world_.Step();
    root->SetActive(false);
    root->SetActive(true);
    root->transform().SetPosition({500, 0, 0});
    EXPECT_FALSE(Survives(root));
    EXPECT_EQ(manager_->currentHumans, 0);
}

}  // namespace
}  // namespace rp::test
