/*
 * Checks the checkpoint marker on a HUD: the distance it states and the screen edge it goes to.
 * Both tests build it with Marker, let the world run, then read the label or the marker's pixel
 * rectangle.
 */
#include <gtest/gtest.h>

#include "content/prefabs/Widgets.h"
#include "core/EventManager.h"
#include "missions/CheckpointHighlighter.h"
#include "platform/scene/Objects.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/missions/MissionHudFixture.h"

namespace rp::test {
namespace {

class Highlighter : public MissionHud {
protected:
    // Wires the highlighter to its box and label by hand. The HUD object must exist before the
    // call, as the result of the lookup is dereferenced at once.
    CheckpointHighlighter& Marker(const Vector3& at) {
        SceneObject& o = SceneObject::Create("Checkpoint");
        o.transform().SetPosition(at);
        CheckpointHighlighter& h = o.AddComponent<CheckpointHighlighter>();
        SceneObject& hud = *FindObjectByName("HUD");
        Image& marker = Widgets::Box("CheckpointIndicator", hud.transform(), Color::white(), {0, 0}, {40, 40});
        // A centred pivot makes the placed point the middle of the box, which is what the tests
        // measure.
        marker.rectTransform()->pivot = {0.5f, 0.5f};
        h.objectiveRect = marker.rectTransform();
        h.distanceText = &Widgets::Label("Distance", marker.transform(), "", 30, {0.5f, 0}, {100, 40});
        return h;
    }
};

TEST_F(Highlighter, StartsWithThePlayerAndStatesTheDistanceToTheCamera) {
    CheckpointHighlighter& h = Marker({0, 1.5f, 35.6f});
    world.Step(3);
    EXPECT_FALSE(h.playerSpawned);
    EXPECT_EQ(h.distanceText->text(), "");

    // The player stands 135.6 m from the marker along z, so a text of 35 cannot be his distance.
    EventManager::InvokeOnPlayerSpawnedEvent(&SpawnPlayer({0, 0, -100}));
    world.Step();
    EXPECT_TRUE(h.playerSpawned);
    EXPECT_EQ(h.distanceText->text(), "35") << "from the camera, in whole metres, with no unit";
    EXPECT_NEAR(h.objectiveRect->pixelRect().center().x, Screen::width() * 0.5f, 0.5f);
}

TEST_F(Highlighter, BehindTheCameraOnlyAProjectionClampedRightGoesLeft) {
    SpawnPlayer();
    CheckpointHighlighter& h = Marker({0, 1.5f, 30});
    const float w = static_cast<float>(Screen::width());
    // The margins are 140 pixels from either side. Behind the camera x is mirrored: -300 lands
    // past the right margin and goes left, while -2 lands just right of the centre, is not
    // clamped, and goes right.
    struct Case {
        const char* name;
        Vector3 at;
        float x;
    } cases[] = {
        {"ahead, far right", {300, 1.5f, 30}, w - 140},
        // Behind and to the left, the lens mirrors it past the right margin.
        {"behind, far left", {-300, 1.5f, -30}, 140},
        {"behind, a little left", {-2, 1.5f, -30}, w - 140},
        {"behind, far right", {300, 1.5f, -30}, w - 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.transform().SetPosition(c.at);
        // Two periods leave room for at least one refresh after the move.
        world.Advance(CheckpointHighlighter::kPeriod * 2);
        EXPECT_NEAR(h.objectiveRect->pixelRect().center().x, c.x, 0.5f);
    }
}

}  // namespace
}  // namespace rp::test
