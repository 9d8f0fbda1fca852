/*
 * Walks a character into a trigger attached to a hostage and counts how often she is told that the
 * player has arrived. The detector sits on a child object and the person to free on its parent, so
 * the tests can leave her out, add her later or hide the detector without rebuilding the scene.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "missions/Rescuable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerDetector.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

/// A person waiting to be reached, counting how often the news arrives.
class Hostage : public Component, public Rescuable {
public:
    void OnPlayerReached() override { ++reached; }
    int reached = 0;
};

/// A hostage with a 2 m trigger around her, 5 m along +X from a walking player.
struct Rescue {
    test::TestWorld world{0.02f};
    // Declared after the world because members are initialised in order, and the world has to
    // exist before the object is created.
    SceneObject& hostage = SceneObject::Create("Hostage");
    PlayerDetector* detector = nullptr;
    CharacterController* player = nullptr;

    explicit Rescue(bool rescuable) {
        world.engine().AddService<PhysicsWorld>();
        hostage.transform().SetPosition({5.0f, 0.0f, 0.0f});
        SceneObject& zone = SceneObject::Create("HostageZone", &hostage.transform());
        BoxCollider& box = zone.AddComponent<BoxCollider>();
        box.SetSize({2.0f, 2.0f, 2.0f});
        box.SetIsTrigger(true);
        detector = &zone.AddComponent<PlayerDetector>();
        if (rescuable) hostage.AddComponent<Hostage>();
        SceneObject& p = SceneObject::Create("Player");
        player = &p.AddComponent<CharacterController>();
        world.Step();
    }
    /// Along X in 0.1 m steps, one a frame; negative walks back.
    void Walk(float metres) {
        const float step = metres < 0.0f ? -0.1f : 0.1f;
        // Dividing by a step of the same sign gives a positive count, for example -5 / -0.1 = 50.
        // Rounding matters because a float quotient may fall just under the whole number, and
        // plain truncation would lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(metres / step)); ++i) {
            player->Move({step, 0.0f, 0.0f});
            world.Step();
        }
    }
};

TEST(PlayerDetector, TheFirstArrivalFreesThePersonItBelongsToAndLaterOnesDoNothing) {
    Rescue r(true);
    Hostage* hostage = r.hostage.GetComponent<Hostage>();
    // The zone spans x = 4 to 6. After 3 m his centre is 1 m short of it, and 2 m more brings him
    // to its middle.
    r.Walk(3.0f);
    EXPECT_EQ(hostage->reached, 0);
    r.Walk(2.0f);
    EXPECT_EQ(hostage->reached, 1);
    EXPECT_TRUE(r.detector->rescued);
    r.Walk(5.0f);  // out the far side
    r.Walk(-5.0f);
    EXPECT_EQ(hostage->reached, 1);
}

TEST(PlayerDetector, WithNobodyToFreeAnEntryIsNotCountedAsARescue) {
    Rescue r(false);
    r.Walk(5.0f);
    EXPECT_FALSE(r.detector->rescued);
    // She is added while he already stands in the zone, so it takes the walk out to x = 10 and
    // back to 5 to make a new entry.
    r.hostage.AddComponent<Hostage>();
    r.Walk(5.0f);
    r.Walk(-5.0f);
    EXPECT_EQ(r.hostage.GetComponent<Hostage>()->reached, 1) << "the person placed later is still reached";
}

TEST(PlayerDetector, ActivationShowsAndHidesTheDetector) {
    Rescue r(true);
    r.detector->Activation(false);
    EXPECT_FALSE(r.detector->gameObject().activeSelf());
    r.Walk(5.0f);
    EXPECT_EQ(r.hostage.GetComponent<Hostage>()->reached, 0) << "a hidden detector notices nobody";
    r.detector->Activation(true);
    // He is already inside when the detector comes back, so two small steps are enough for the
    // entry to be noticed.
    r.Walk(0.2f);
    EXPECT_EQ(r.hostage.GetComponent<Hostage>()->reached, 1);
}

}  // namespace
}  // namespace rp
