#include <string>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "ai/AISpawner.h"
#include "ai/CitizenAIController.h"
#include "platform/physics/Rigidbody.h"
#include "tests/ai/HumanFixture.h"

namespace rp::test {
namespace {

/// The citizen pool over given humans instead of templates, noting which spawn points asked.
class RecordingPool : public CitizenAIController {
public:
    std::vector<std::string> asked;

    HumanAI* ActivateNewAI(Transform& spawnPoint, bool activation) override {
        asked.push_back(spawnPoint.gameObject().name());
        return CitizenAIController::ActivateNewAI(spawnPoint, activation);
    }
};

/// A spawn trigger riding on a kinematic body, and a group of two spawn points ahead of it.
class AISpawnerTest : public HumanTest {
protected:
    AISpawnerTest() {
        BakeGround();
        SpawnPlayer({5, 0, 5});
        SceneObject& trigger = SceneObject::Create("Spawner");
        trigger.transform().SetPosition({5, 1, 5});
        auto& volume = trigger.AddComponent<BoxCollider>();
        volume.SetIsTrigger(true);
        volume.SetSize({6, 2, 6});
        trigger.AddComponent<Rigidbody>().SetIsKinematic(true);
        trigger.AddComponent<AISpawner>();
        spawner_ = &trigger;
        group_ = &WaypointGroup({{30, 0, 10}, {30, 0, 20}});
        for (Transform* point : group_->transform().children()) {
            point->gameObject().SetLayer(LayerIndex::WaypointLayer);
            point->gameObject().AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        }
        world_.Step();
    }
    RecordingPool& Pool(int humans) {
        auto& pool = SceneObject::Create("Population").AddComponent<RecordingPool>();
        // The humans are given here; the pool must not make its own from templates over them.
        pool.CancelInvoke();
        for (int i = 0; i < humans; ++i) {
            HumanAI& ai = SpawnHuman({50, 0, 50}, {}, true, fmt::format("Pooled{}", i));
            ai.gameObject().SetActive(false);
            pool.humanAIList.emplace_back(&ai);
        }
        return pool;
    }
    /// Carries the trigger over the first spawn point, then over the second.
    void Sweep() {
        spawner_->transform().SetPosition({30, 1, 10});
        world_.Step(3);
        spawner_->transform().SetPosition({30, 1, 20});
        world_.Step(3);
    }

    SceneObject* spawner_ = nullptr;
    SceneObject* group_ = nullptr;
};

TEST_F(AISpawnerTest, EachSpawnPointEnteringBringsAPooledHumanThereToPatrolItsGroup) {
    RecordingPool& pool = Pool(3);
    EXPECT_EQ(spawner_->layer(), LayerIndex::AIDetection);
    ASSERT_EQ(AIPopulation::ActivatedAICount(), 0);
    Sweep();
    EXPECT_EQ(pool.asked, (std::vector<std::string>{"Point0", "Point1"}));
    EXPECT_EQ(AIPopulation::ActivatedAICount(), 2);
    HumanAI& first = *pool.humanAIList[0];
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(first.State(), AIState::Patroll);
    EXPECT_EQ(first.waypointsParent.get(), group_);
    EXPECT_EQ(first.waypoints.size(), 2u);
    EXPECT_LT(Vector3::Distance(first.transform().position(), {30, 0, 10}), 1.0f);
    EXPECT_FALSE(pool.humanAIList[2]->gameObject().activeSelf());
}

TEST_F(AISpawnerTest, NothingIsAskedAtTheLimitOrWithoutAPopulation) {
    Sweep();  // no population at all: nothing happens, nothing breaks
    spawner_->transform().SetPosition({5, 1, 5});
    world_.Step(3);
    RecordingPool& pool = Pool(3);
    pool.maxActivatedAICount = 1;
    Sweep();
    EXPECT_EQ(pool.asked, (std::vector<std::string>{"Point0"})) << "the second point finds the limit reached";
    EXPECT_EQ(AIPopulation::ActivatedAICount(), 1);
}

}  // namespace
}  // namespace rp::test
