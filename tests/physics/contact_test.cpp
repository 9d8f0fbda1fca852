#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Objects.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::ContactRecorder;
using test::PhysicsScene;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// A kinematic body carried through a trigger box by its Transform, 0.1 m per step.
// The journals outlive the worlds: a world's teardown still reports exits.
struct TriggerPass {
    std::vector<std::string> journal;
    PhysicsScene scene;
    BoxCollider* zone = nullptr;
    Rigidbody* mover = nullptr;

    TriggerPass() {
        zone = &PhysicsScene::Trigger("zone", {0, 0, 0}, {2, 2, 2});
        zone->gameObject().AddComponent<ContactRecorder>(journal);
        mover = &PhysicsScene::Ball("mover", {-3, 0, 0});
        mover->SetIsKinematic(true);
        mover->gameObject().AddComponent<ContactRecorder>(journal);
    }
    void Advance(int steps) {
        for (int i = 0; i < steps; ++i) {
            mover->transform().Translate({0.1f, 0, 0});
            scene.Step();
        }
    }
};

TEST(TriggerContacts, EnterStayAndExitReachBothSidesOncePerPass) {
    TriggerPass t;
    t.Advance(60);  // from x = -3 to x = 3: inside while |x| < 1.5
    EXPECT_EQ(Count(t.journal, "zone.enter:mover"), 1);
    EXPECT_EQ(Count(t.journal, "mover.enter:zone"), 1);
    EXPECT_EQ(Count(t.journal, "zone.exit:mover"), 1);
    EXPECT_EQ(Count(t.journal, "mover.exit:zone"), 1);
    int stays = Count(t.journal, "zone.stay:mover");
    EXPECT_GE(stays, 25);
    EXPECT_LE(stays, 31);
    EXPECT_EQ(Count(t.journal, "mover.stay:zone"), stays);
    // Enter comes first and exit last, with only stays in between.
    std::vector<std::string> zoneSide;
    for (const auto& e : t.journal) {
        if (e.starts_with("zone.")) zoneSide.push_back(e);
    }
    EXPECT_EQ(zoneSide.front(), "zone.enter:mover");
    EXPECT_EQ(zoneSide.back(), "zone.exit:mover");
}

// A car of two pieces, its hull and its cabin, and a walker's capsule carried 0.1 m a step across
// a wide district volume turned on its axis: each piece is heard once going in, at every step it
// is in, once going out, however long it spends wholly inside.
TEST(TriggerContacts, EachPieceOfABodyAndACharacterCrossingAWideTurnedTriggerStayEveryStepTheyAreIn) {
    std::vector<std::string> journal;
    std::vector<int> stepOf;
    PhysicsScene s;
    BoxCollider& district = PhysicsScene::Trigger("district", {0, 0, 0}, {8, 4, 8});
    district.transform().SetRotation(Quaternion::Euler(0, 30, 0));
    district.gameObject().AddComponent<ContactRecorder>(journal);
    SceneObject& car = SceneObject::Create("hull");
    car.transform().SetPosition({-8, 0, 0});
    car.AddComponent<BoxCollider>().SetSize({1.8f, 0.6f, 4.2f});
    SceneObject& cabin = SceneObject::Create("cabin", &car.transform());
    cabin.transform().SetLocalPosition({0, 0.6f, -0.4f});
    cabin.AddComponent<BoxCollider>().SetSize({1.6f, 0.6f, 2.0f});
    car.AddComponent<Rigidbody>().SetIsKinematic(true);
    SceneObject& walker = SceneObject::Create("walker");
    walker.transform().SetPosition({-8, -1, 1});
    walker.AddComponent<CharacterController>();
    for (int step = 0; step < 160; ++step) {
        car.transform().Translate({0.1f, 0, 0});
        walker.transform().Translate({0.1f, 0, 0});
        s.Step();
        stepOf.resize(journal.size(), step);
    }
    for (const char* piece : {"hull", "cabin", "walker"}) {
        SCOPED_TRACE(piece);
        const std::string name = piece;
        int entered = -1;
        int exited = -1;
        std::vector<int> stays;
        for (std::size_t i = 0; i < journal.size(); ++i) {
            if (journal[i] == "district.enter:" + name) entered = stepOf[i];
            if (journal[i] == "district.exit:" + name) exited = stepOf[i];
            if (journal[i] == "district.stay:" + name) stays.push_back(stepOf[i]);
        }
        EXPECT_EQ(Count(journal, "district.enter:" + name), 1);
        EXPECT_EQ(Count(journal, "district.exit:" + name), 1);
        ASSERT_GE(entered, 0);
        ASSERT_GT(exited, entered);
        // Across the turned box and its own length: well over the 8 m of the box's side.
        EXPECT_GT(exited - entered, 90);
        ASSERT_EQ(static_cast<int>(stays.size()), exited - entered - 1) << "a stay at every step in between";
        for (std::size_t i = 0; i < stays.size(); ++i) EXPECT_EQ(stays[i], entered + 1 + static_cast<int>(i));
    }
}

TEST(TriggerContacts, DisablingOrDeactivatingInsideGivesTheExitAtOnce) {
    {
        TriggerPass t;
        t.Advance(30);
        ASSERT_EQ(Count(t.journal, "zone.enter:mover"), 1);
        t.mover->GetComponent<SphereCollider>()->SetEnabled(false);
        EXPECT_EQ(Count(t.journal, "zone.exit:mover"), 1);
        EXPECT_EQ(Count(t.journal, "mover.exit:zone"), 1) << "the mover's other components still run";
        t.Advance(5);
        EXPECT_EQ(Count(t.journal, "zone.exit:mover"), 1) << "no second exit";
        t.mover->GetComponent<SphereCollider>()->SetEnabled(true);
        t.Advance(1);
        EXPECT_EQ(Count(t.journal, "zone.enter:mover"), 2) << "enabled again inside: a new enter";
    }
    {
        TriggerPass t;
        t.Advance(30);
        t.zone->gameObject().SetActive(false);
        EXPECT_EQ(Count(t.journal, "mover.exit:zone"), 1);
        EXPECT_EQ(Count(t.journal, "zone.exit:mover"), 0) << "an inactive object hears nothing";
    }
}

// Stays go only to components whose class listens for them: that must take in a class that gets
// its listener from a base, and one that keeps its listener private.
struct StayCounter : Component {
    int stays = 0;
    void OnTriggerStay(Collider& /*other*/) override { ++stays; }
};
struct InheritedStayCounter : StayCounter {};
class PrivateStayCounter : public Component {
public:
    int stays = 0;

private:
    void OnTriggerStay(Collider& /*other*/) override { ++stays; }
};

TEST(TriggerContacts, StaysReachListenersThatInheritOrHideTheirHook) {
    TriggerPass t;
    auto& own = t.mover->gameObject().AddComponent<StayCounter>();
    auto& inherited = t.mover->gameObject().AddComponent<InheritedStayCounter>();
    auto& hidden = t.zone->gameObject().AddComponent<PrivateStayCounter>();
    t.Advance(60);
    const int stays = Count(t.journal, "mover.stay:zone");
    ASSERT_GT(stays, 20);
    EXPECT_EQ(own.stays, stays);
    EXPECT_EQ(inherited.stays, stays);
    EXPECT_EQ(hidden.stays, stays);
}

TEST(TriggerContacts, MovingATriggerAwayFromASleepingBodyEndsTheirPair) {
    std::vector<std::string> journal;
    PhysicsScene s;
    PhysicsScene::Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    BoxCollider& zone = PhysicsScene::Trigger("zone", {0, 1, 0}, {3, 2, 3});
    zone.gameObject().AddComponent<ContactRecorder>(journal);
    Rigidbody& ball = PhysicsScene::Ball("ball", {0, 0.5f, 0});
    s.Step(200);
    ASSERT_TRUE(ball.IsSleeping());
    ASSERT_EQ(Count(journal, "zone.enter:ball"), 1);
    zone.transform().SetPosition({0, 1, 2.02f});  // just clear of the ball, boxes still touching
    s.Step(2);
    EXPECT_EQ(Count(journal, "zone.exit:ball"), 1);
}

TEST(TriggerContacts, ACharacterControllerSetsOffStaticTriggersButItsOwnChildTriggerDoesNot) {
    std::vector<std::string> journal;
    PhysicsScene s;
    PhysicsScene::Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    PhysicsScene::Trigger("zone", {3, 1, 0}, {1, 2, 1}).gameObject().AddComponent<ContactRecorder>(journal);
    SceneObject& player = SceneObject::Create("player");
    player.AddComponent<CharacterController>().SetRadius(0.3f);
    player.AddComponent<ContactRecorder>(journal);
    SceneObject& hand = SceneObject::Create("hand", &player.transform());
    hand.transform().SetLocalPosition({0, 1, 0.3f});
    hand.AddComponent<SphereCollider>().SetIsTrigger(true);
    hand.GetComponent<SphereCollider>()->SetRadius(0.2f);
    hand.AddComponent<ContactRecorder>(journal);
    auto* cc = player.GetComponent<CharacterController>();
    for (int i = 0; i < 60; ++i) {
        cc->Move({0.1f, -0.05f, 0});
        s.Step();
    }
    EXPECT_THAT(journal, Contains("zone.enter:player"));
    EXPECT_THAT(journal, Contains("player.enter:zone"));
    EXPECT_THAT(journal, Contains("zone.exit:player"));
    for (const auto& e : journal) {
        EXPECT_FALSE(e.starts_with("hand.") && e.ends_with(":player")) << e;
        EXPECT_FALSE(e.starts_with("player.") && e.ends_with(":hand")) << e;
    }
}

TEST(CollisionContacts, ABallLandingReportsOnceToBothObjectsWithTheOtherParty) {
    std::vector<std::string> journal;
    PhysicsScene s;
    BoxCollider& ground = PhysicsScene::Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundSide = ground.gameObject().AddComponent<ContactRecorder>(journal);
    Rigidbody& ball = PhysicsScene::Ball("ball", {0, 3, 0});
    auto& ballSide = ball.gameObject().AddComponent<ContactRecorder>(journal);
    s.Step(150);
    // Both sides, once, in the order the colliders were made.
    EXPECT_THAT(journal, ElementsAre("ground.hit:ball", "ball.hit:ground"));
    EXPECT_EQ(ballSide.last.collider, &ground);
    EXPECT_EQ(ballSide.last.rigidbody, nullptr);
    EXPECT_EQ(groundSide.last.rigidbody, &ball);
    ASSERT_GT(ballSide.last.contactCount(), 0);
    EXPECT_NEAR(ballSide.last.GetContact(0).normal.y, 1.0f, 1e-2f) << "points from the ground toward the ball";
    EXPECT_NEAR(ballSide.last.GetContact(0).point.y, 0.0f, 0.05f);
    // The ball fell about 2.5 m: it met the ground at about 7 m/s.
    EXPECT_NEAR(groundSide.last.relativeVelocity.y, -7.0f, 0.7f);
    EXPECT_NEAR(ballSide.last.relativeVelocity.y, 7.0f, 0.7f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "and came to rest on it";
}

TEST(CollisionContacts, TheCollisionMatrixLetsIgnoredLayersPassThrough) {
    std::vector<std::string> journal;
    PhysicsScene s;
    PhysicsScene::Box("ground", {0, -0.5f, 0}, {10, 1, 10}, 9).gameObject().AddComponent<ContactRecorder>(journal);
    Rigidbody& ball = PhysicsScene::Ball("ball", {0, 3, 0}, 12);
    Physics::IgnoreLayerCollision(12, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 12)) << "the matrix is symmetric";
    s.Step(100);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_LT(ball.transform().position().y, -5.0f);
    // Rays are not the matrix's business.
    EXPECT_TRUE(Physics::Raycast(Vector3{0, 5, 0}, Vector3::down(), 10.0f, LayerMask::Of(9)));
}

// A matrix set while the mover is already inside the volume: the pair ends there, with its exit,
// and no stay is reported for it again until the layers meet once more.
TEST(TriggerContacts, AMatrixThatPartsAPairEndsItAndOneThatJoinsItStartsItAgain) {
    TriggerPass t;
    t.zone->gameObject().SetLayer(20);
    t.Advance(30);  // well inside
    ASSERT_EQ(Count(t.journal, "zone.enter:mover"), 1);
    CollisionMatrix apart;
    apart.Set(20, 0, false);
    Physics::SetCollisionMatrix(apart);
    t.journal.clear();
    t.scene.Step(3);
    EXPECT_THAT(t.journal, ElementsAre("zone.exit:mover", "mover.exit:zone"));
    Physics::SetCollisionMatrix(CollisionMatrix());
    t.scene.Step();
    EXPECT_THAT(t.journal, Contains("zone.enter:mover"));
}

// Handlers run after the step, so they may change the world they were told about.
struct Spawner : Component {
    int hits = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++hits;
        Destroy(c.gameObject());
        PhysicsScene::Ball("spawned", {0, 3, 0});
    }
};

TEST(CollisionContacts, HandlersMayDestroyAndCreateBodies) {
    PhysicsScene s;
    auto& spawner = PhysicsScene::Box("ground", {0, -0.5f, 0}, {10, 1, 10}).gameObject().AddComponent<Spawner>();
    PhysicsScene::Ball("ball", {0, 1, 0});
    s.Step(120);
    EXPECT_GE(spawner.hits, 2) << "each spawned ball lands and is replaced";
    EXPECT_EQ(FindObjectsOfType<Rigidbody>().size(), 1u);
}

}  // namespace
}  // namespace rp
