/*
 * Drives a CharacterController against boxes that serve as floor, wall, kerb, ramp and ceiling.
 * Walker holds the scene and one capsule, and its Walk loop turns speeds into one displacement per
 * frame, moves the capsule and then steps the world. The tests compare where it ends up with
 * limits worked out from the box faces and the capsule's size.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "tests/physics/PhysicsScene.h"

namespace rp {
namespace {

using test::PhysicsScene;

// Serves both as the world's frame length and to turn speeds into displacements, which keeps the
// two in step: 3 m/s is 0.05 m per Move.
constexpr float kFrame = 1.0f / 60.0f;

// A character on a floor, driven the way the locomotion code drives it: horizontal speed plus a
// vertical speed that gravity builds up in the air and that sits at -2 m/s on the ground.
struct Walker {
    PhysicsScene scene{kFrame};
    CharacterController* cc = nullptr;
    float verticalSpeed = 0.0f;

    explicit Walker(const Vector3& start = {0, 0, 0}, bool floor = true) {
        if (floor) PhysicsScene::Box("floor", {0, -0.5f, 0}, {100, 1, 100});
        SceneObject& o = SceneObject::Create("walker");
        o.transform().SetPosition(start);
        cc = &o.AddComponent<CharacterController>();
        cc->SetRadius(0.3f);
        cc->SetHeight(1.8f);
        // Half the height, so the capsule's foot sits at the object's position and position().y
        // reads as the height of the feet.
        cc->SetCenter({0, 0.9f, 0});
        scene.Step();
    }
    Vector3 position() const { return cc->transform().position(); }
    /// Runs `seconds` of frames moving at `velocity` (m/s, horizontal); returns the flags seen.
    std::uint32_t Walk(const Vector3& velocity, float seconds) {
        std::uint32_t seen = 0;
        // Rounded, because the float division may land just below a whole number and a plain cast
        // would then drop a frame; 0.1 s gives 6 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            // isGrounded() still tells of the previous Move here. In the air each frame takes off
            // 15 / 60 = 0.25 m/s; on the ground the fixed -2 m/s keeps pressing the capsule down
            // by about 0.033 m a frame.
            verticalSpeed = cc->isGrounded() ? -2.0f : verticalSpeed - 15.0f * kFrame;
            seen |= cc->Move(velocity * kFrame + Vector3{0, verticalSpeed * kFrame, 0});
            scene.Step();
        }
        return seen;
    }
};

TEST(CharacterController, LandsOnTheFloorAndReportsGroundAndVelocity) {
    Walker w({0, 2, 0});
    EXPECT_FALSE(w.cc->isGrounded());
    // Falling 2 m at 15 m/s² takes about 0.52 s, so one second is enough to land.
    w.Walk({}, 1.0f);
    EXPECT_TRUE(w.cc->isGrounded());
    EXPECT_NEAR(w.position().y, 0.0f, 0.05f);
    w.Walk({3, 0, 0}, 0.5f);
    EXPECT_NEAR(w.cc->velocity().x, 3.0f, 0.05f);
    EXPECT_NEAR(w.position().x, 1.5f, 0.05f);
}

TEST(CharacterController, SlidesAlongAWallInsteadOfStopping) {
    Walker w;
    PhysicsScene::Box("wall", {0, 1.5f, 2.5f}, {40, 3, 1});  // face at z = 2
    // The diagonal gives about 2.83 m/s on each axis. The wall stops z at 2 - 0.3 = 1.7 after some
    // 0.6 s, when x is also near 1.7, so passing x = 4 takes real sliding.
    std::uint32_t flags = w.Walk(Vector3{1, 0, 1}.normalized() * 4.0f, 2.0f);
    EXPECT_TRUE(flags & kCollidedSides);
    EXPECT_LE(w.position().z, 2.0f - 0.3f + 1e-3f) << "never into the wall";
    EXPECT_GT(w.position().z, 2.0f - 0.3f - 0.05f) << "pressed against it";
    EXPECT_GT(w.position().x, 4.0f) << "slid along it, not stopped by it";
    EXPECT_TRUE(w.cc->isGrounded());
}

struct Ledge {
    float height;
    bool climbs;
};

TEST(CharacterController, StepsUpAKerbButNotAWall) {
    // The heights bracket the controller's own step limit, which Walker leaves alone.
    for (const Ledge& ledge : {Ledge{0.15f, true}, Ledge{0.3f, true}, Ledge{0.6f, false}}) {
        Walker w;
        PhysicsScene::Box("kerb", {0, ledge.height * 0.5f, 6}, {10, ledge.height, 8});  // edge at z = 2
        // Six metres of walking at most, so a climber ends on top of the kerb, which reaches from
        // z = 2 to z = 10.
        w.Walk({0, 0, 2}, 3.0f);
        if (ledge.climbs) {
            EXPECT_NEAR(w.position().y, ledge.height, 0.03f) << ledge.height;
            EXPECT_GT(w.position().z, 4.0f) << ledge.height;
            EXPECT_TRUE(w.cc->isGrounded()) << ledge.height;
        } else {
            EXPECT_NEAR(w.position().y, 0.0f, 0.03f) << ledge.height;
            EXPECT_LT(w.position().z, 2.0f - 0.29f) << ledge.height;
        }
    }
}

struct Slope {
    float degrees;
    bool stands;
};

TEST(CharacterController, StandsOnWalkableSlopesAndSlidesOffSteepOnes) {
    for (const Slope& slope : {Slope{15, true}, Slope{35, true}, Slope{60, false}}) {
        // No default floor, since at y = 0 it would cut through the ramp; the one added below has
        // its top at -11.5.
        Walker w({0, 4, 0}, false);
        BoxCollider& ramp = PhysicsScene::Box("ramp", {0, 0, 0}, {20, 1, 20});
        ramp.transform().SetEulerAngles({slope.degrees, 0, 0});
        PhysicsScene::Box("floor", {0, -12, 0}, {100, 1, 100});
        w.Walk({}, 1.0f);
        // The first second is for falling and landing, so only movement in the next one is judged.
        Vector3 settled = w.position();
        w.Walk({}, 1.0f);
        if (slope.stands) {
            EXPECT_TRUE(w.cc->isGrounded()) << slope.degrees;
            EXPECT_NEAR((w.position() - settled).magnitude(), 0.0f, 0.01f) << slope.degrees << " stays put";
        } else {
            // Being grounded is accepted only below -5, on the low floor; higher up it would mean
            // standing on the steep ramp.
            EXPECT_FALSE(w.cc->isGrounded() && w.position().y > -5.0f) << slope.degrees;
            EXPECT_GT((w.position() - settled).magnitude(), 0.5f) << slope.degrees << " slides down";
        }
    }
}

TEST(CharacterController, NeverPassesThroughAThinWallHoweverFast) {
    // At 60 m/s one Move covers 1 m, 20 times the sheet's thickness and more than the capsule's
    // 0.6 m width, so checking just the end position would miss the sheet.
    for (float speed : {6.0f, 10.0f, 60.0f}) {
        Walker w;
        PhysicsScene::Box("sheet", {0, 1.5f, 3}, {20, 3, 0.05f});
        w.Walk({0, 0, speed}, 1.5f);
        EXPECT_LT(w.position().z, 3.0f - 0.3f) << speed;
    }
}

TEST(CharacterController, HitsACeilingWhenMovingUp) {
    Walker w;
    PhysicsScene::Box("ceiling", {0, 2.5f, 0}, {10, 1, 10});
    // Called directly so that Walk's gravity stays out of it. The ceiling's underside is at y = 2,
    // leaving the 1.8 m capsule 0.2 m of the 1.5 m asked for.
    std::uint32_t flags = w.cc->Move({0, 1.5f, 0});
    EXPECT_TRUE(flags & kCollidedAbove);
    EXPECT_NEAR(w.position().y + 1.8f, 2.0f, 0.05f) << "the head stops under it";
}

TEST(CharacterController, IsPushedOutOfABoxThatAppearsAroundIt) {
    Walker w;
    w.Walk({}, 0.2f);
    PhysicsScene::Box("crate", {0.5f, 0.5f, 0}, {1, 1, 1});  // overlaps the capsule's right side
    // There is no horizontal speed, so any change in x comes from the push. The crate's left face
    // is at x = 0, so the 0.3 m capsule is clear once its centre is at -0.3.
    w.Walk({}, 0.1f);
    EXPECT_LT(w.position().x, -0.3f + 1e-3f);
}

}  // namespace
}  // namespace rp
