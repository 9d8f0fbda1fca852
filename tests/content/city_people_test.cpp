#include <gtest/gtest.h>

#include "ai/CitizenAIController.h"
#include "content/prefabs/CityPeople.h"
#include "core/LayerIndex.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Objects.h"
#include "tests/ai/HumanFixture.h"

namespace rp::test {
namespace {

/// The city's people on a street with the districts' kind of spawn points: a near group beside
/// the player and a far one a street away, in the band around him.
class CityPeopleTest : public HumanTest {
protected:
    CityPeopleTest() {
        BakeGround();
        SpawnPlayer({10, 0, 10});
        near_ = &SpawnPoints({{12, 0, 12}, {14, 0, 12}});
        far_ = &SpawnPoints({{10, 0, 48}, {20, 0, 48}, {30, 0, 48}});
        CityPeople::AddCityPeople({});
        pool_ = CitizenAIController::Instance.get();
    }

    SceneObject& SpawnPoints(const std::vector<Vector3>& points) {
        SceneObject& group = WaypointGroup(points);
        for (Transform* point : group.transform().children()) {
            point->gameObject().SetLayer(LayerIndex::WaypointLayer);
            auto& sphere = point->gameObject().AddComponent<SphereCollider>();
            sphere.SetRadius(0.5f);
            sphere.SetIsTrigger(true);
        }
        return group;
    }

    int OutAround(const SceneObject& group) const {
        int n = 0;
        for (const Ref<HumanAI>& ai : pool_->humanAIList) {
            if (ai && ai->gameObject().activeSelf() && ai->waypointsParent.get() == &group) ++n;
        }
        return n;
    }

    SceneObject* near_ = nullptr;
    SceneObject* far_ = nullptr;
    CitizenAIController* pool_ = nullptr;
};

TEST_F(CityPeopleTest, PeopleComeOutOnlyAStreetAwayAndKeepComingToAPlayerStandingStill) {
    ASSERT_NE(pool_, nullptr);
    ASSERT_TRUE(RunUntil([&] { return static_cast<int>(pool_->humanAIList.size()) == CityPeople::kPopulation; },
                         CitizenAIController::kCreateDelay + CityPeople::kPopulation * 0.2f));
    ASSERT_TRUE(RunUntil([&] { return OutAround(*far_) == 3; }, 10.0f))
        << "the spawn points already in the band count once the pool is there";
    EXPECT_EQ(OutAround(*near_), 0) << "nobody pops out beside the player";

    // Sent back to the pool, they come out again without the player taking a step.
    for (const Ref<HumanAI>& ai : pool_->humanAIList) ai->gameObject().SetActive(false);
    EXPECT_TRUE(RunUntil([&] { return OutAround(*far_) == 3; }, 7.0f));
    EXPECT_LE(AIPopulation::ActivatedAICount(), CityPeople::kOnTheStreets);
}

}  // namespace
}  // namespace rp::test
