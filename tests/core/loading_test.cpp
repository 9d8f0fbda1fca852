/*
 * Runs the loading scene and checks the wait, the percentage text and the handover to the target,
 * or its absence when the target is not registered. GameController::LoadScene records the target's
 * name and brings up the Loading scene, whose manager then drives the label and changes scene. A
 * watcher component copies the label's text into a list held by the fixture, so it can still be
 * read after that scene is gone.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "core/LoadingManager.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

/// Notes what the percentage label says at the end of every frame of the loading scene.
struct LabelWatcher : Component {
    Ref<Text> label;
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override {
        if (label) seen->push_back(label->text());
    }
};

class LoadingScreen : public ::testing::Test {
protected:
    LoadingScreen() {
        world.engine().scenes().Register("Loading", [this](Scene&) {
            SceneObject& screen = SceneObject::Create("Screen");
            auto& manager = screen.AddComponent<LoadingManager>();
            percent = &SceneObject::Create("Percent", &screen.transform()).AddComponent<Text>();
            bar = &SceneObject::Create("Bar", &screen.transform()).AddComponent<Slider>();
            manager.m_Text = percent;
            manager.loadingSlider = bar;
            auto& watcher = screen.AddComponent<LabelWatcher>();
            watcher.label = percent;
            watcher.seen = &shown;
        });
        world.engine().scenes().Register("MainMenu", [](Scene&) { SceneObject::Create("Menu"); });
    }
    // Declared before world so that it is destroyed after it: the watcher keeps a raw pointer to
    // this list.
    std::vector<std::string> shown;
    TestWorld world{0.1f};
    Ref<Text> percent;
    Slider* bar = nullptr;
};

TEST_F(LoadingScreen, WaitsFourSecondsUnpausesAndHandsOverToTheTarget) {
    // Starting paused shows two things: the scene change restores the scale, and the wait is not
    // stuck at zero.
    Time::SetTimeScale(0.0f);
    GameController::LoadScene("MainMenu");
    EXPECT_EQ(LoadingManager::sceneToLoad(), "MainMenu");
    world.Step(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a scene change unpauses";

    world.Advance(3.8f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading") << "nothing loads before 4 s";
    // Polls for at most 15 frames, 1.5 s at 0.1 s each, so the test does not depend on the exact
    // frame of the handover.
    for (int i = 0; i < 15 && SceneManager::GetActiveScene().name() == "Loading"; ++i) world.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "100%");
    // Compared as text, so a change in how the progress is added up or formatted breaks it. This
    // form has a space before the sign, the final "100%" has none.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "30.000002 %"), shown.end())
        << "progress as the default float text";
}

TEST_F(LoadingScreen, AnUnknownTargetLeavesTheScreenUp) {
    GameController::LoadScene("Atlantis");
    // Longer than the four-second wait, so the load has been attempted by then.
    world.Advance(6.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
    EXPECT_TRUE(world.LogContains("'Atlantis' is not registered"));
}

}  // namespace
}  // namespace rp
