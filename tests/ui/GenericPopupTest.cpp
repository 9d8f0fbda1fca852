/*
 * Exercises the shared popup box: what it shows, which action runs, how it stops and restarts game
 * time, its sounds and the Return key. Showing a box sets the time scale to 0 and pressing one of
 * its buttons runs that button's action, closes the box and brings back the earlier scale. One
 * popup serves all callers through GenericPopup::Instance, so a new box replaces the one on show.
 * btn1 belongs to one-button boxes, btn2 and btn3 to two-button ones. Actions write to a journal,
 * which shows what ran and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/PopupScreens.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestWorld.h"
#include "ui/GenericPopup.h"

namespace rp {
namespace {

using test::TestWorld;

class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        AudioSettings quiet;
        quiet.preloadClips = false;
        audio = &world.engine().AddService<AudioSystem>(quiet);
        world.Build("Gameplay", [this](Scene&) { popup = BuildPopupScreens().popup; });
        // Gives the popup a frame after the build; the first test then expects to find it as
        // Instance.
        world.Step();
    }

    static std::string Label(const Ref<Button>& button) {
        return button->gameObject().GetComponentInChildren<Text>(true)->text();
    }
    // Asks about the hierarchy and not the button's own flag, so a button under a hidden parent
    // does not count as showing.
    bool Showing(const Ref<Button>& button) const { return button->gameObject().activeInHierarchy(); }

    TestWorld world;
    AudioSystem* audio = nullptr;
    GenericPopup* popup = nullptr;
    std::vector<std::string> journal;
};

TEST_F(PopupTest, OneButtonBoxPausesRunsItsActionOnceAndResumes) {
    ASSERT_EQ(GenericPopup::Instance.get(), popup);
    EXPECT_FALSE(popup->PopupActivation());
    // The empty label falls back to "OK". The action notes whether the box was still up and the
    // game still paused when it ran.
    popup->ShowOneButtonPopup("Item picked!", "Now deliver it to destination marked on minimap", "", [&] {
        journal.push_back(popup->PopupActivation() && Time::timeScale() == 0.0f ? "action while paused"
                                                                                : "action after close");
    });
    EXPECT_TRUE(popup->PopupActivation());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(popup->popupTitle_TMP->text(), "Item picked!");
    EXPECT_EQ(popup->bodyText_TMP->text(), "Now deliver it to destination marked on minimap");
    EXPECT_TRUE(Showing(popup->btn1));
    EXPECT_FALSE(Showing(popup->btn2));
    EXPECT_FALSE(Showing(popup->btn3));
    EXPECT_EQ(Label(popup->btn1), "OK");

    // Frames go on while game time stands still, and the box must survive them.
    world.Step(3);
    popup->btn1->Press();
    // The box is gone after the first tap: a second one answers nothing.
    popup->btn1->Press();
    // A single entry proves both that the second press did nothing and that the action ran before
    // the box closed.
    EXPECT_EQ(journal, std::vector<std::string>{"action while paused"});
    EXPECT_FALSE(popup->PopupActivation());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

struct TwoButtonCase {
    const char* name;
    bool pressFirst;
    // When false, the second button gets an empty function, which must close the box without being
    // called.
    bool secondHasAction;
    std::vector<std::string> expected;
};

class TwoButtons : public PopupTest, public ::testing::WithParamInterface<TwoButtonCase> {};

TEST_P(TwoButtons, OnlyThePressedButtonsActionRunsAndEitherCloses) {
    const TwoButtonCase& c = GetParam();
    // Stays empty unless the case asks for an action.
    std::function<void()> second;
    if (c.secondHasAction) second = [&] { journal.push_back("next"); };
    popup->ShowTwoButtonPopup(
        "Mission Complete!", "Your reward for this mission is $500", "Home", "Next", [&] { journal.push_back("home"); },
        second);
    EXPECT_FALSE(Showing(popup->btn1));
    EXPECT_EQ(Label(popup->btn2), "Home");
    EXPECT_EQ(Label(popup->btn3), "Next");
    (c.pressFirst ? popup->btn2 : popup->btn3)->Press();
    EXPECT_EQ(journal, c.expected);
    EXPECT_FALSE(popup->PopupActivation());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The last argument names each case from its first field. GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, TwoButtons,
                         ::testing::Values(TwoButtonCase{"First", true, true, {"home"}},
                                           TwoButtonCase{"Second", false, true, {"next"}},
                                           TwoButtonCase{"SecondWithoutAction", false, false, {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PopupTest, ASecondBoxReplacesTheFirstAndOnlyItsActionsRun) {
    popup->ShowTwoButtonPopup(
        "Mission", "Reach the docks", "Start", "Cancel", [&] { journal.push_back("start"); },
        [&] { journal.push_back("cancel"); });
    // Shown while the first box is unanswered: neither "start" nor "cancel" may run because of the
    // replacement.
    popup->ShowOneButtonPopup("Alert!", "Get the van", "Claim", [&] { journal.push_back("claim"); });
    EXPECT_EQ(popup->popupTitle_TMP->text(), "Alert!");
    EXPECT_TRUE(Showing(popup->btn1));
    EXPECT_FALSE(Showing(popup->btn2));
    // The first box's buttons lost their actions even if something still presses them.
    popup->btn2->Press();
    popup->btn3->Press();
    EXPECT_TRUE(journal.empty());
    popup->btn1->Press();
    EXPECT_EQ(journal, std::vector<std::string>{"claim"});
    // The second box opened with time already stopped by the first. Had it remembered that 0 as
    // the scale to go back to, the game would stay frozen here.
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // One after the other: the next box pauses again and is answered on its own.
    popup->ShowOneButtonPopup("Good work!", "$300", "Claim", [&] { journal.push_back("second claim"); });
    EXPECT_EQ(Time::timeScale(), 0.0f);
    popup->btn1->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"claim", "second claim"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Over a game already stopped (the revive screen), answering the box leaves it stopped; an action
// that lets the game go on itself has the last word.
TEST_F(PopupTest, ABoxOverAStoppedGameLeavesItStoppedUnlessItsActionLetsItGo) {
    // Stopped before the box opens, so 0 is the scale to go back to.
    Time::SetTimeScale(0.0f);
    popup->ShowOneButtonPopup("Alert", "Watch a video", "Ok", nullptr);
    popup->btn1->Press();
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // The action sets the scale to 1 before the box finishes closing, and the remembered 0 must
    // not be written over it.
    popup->ShowOneButtonPopup("Alert", "Die", "Die", [] { Time::SetTimeScale(1.0f); });
    popup->btn1->Press();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PopupTest, ABoxOpenedByAnActionStaysUpUntilItIsAnswered) {
    // The new box opens from inside the press that answers the old one, so closing the old box
    // must not take the new one down or restart time.
    popup->ShowTwoButtonPopup("Alert", "Watch a video to revive and continue playing", "Die", "Revive", nullptr, [&] {
        popup->ShowOneButtonPopup("Alert!", "Sorry no ad available check your internet connection and try again", "Ok",
                                  nullptr);
    });
    popup->btn3->Press();
    EXPECT_TRUE(popup->PopupActivation());
    EXPECT_EQ(popup->popupTitle_TMP->text(), "Alert!");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    popup->btn1->Press();
    EXPECT_FALSE(popup->PopupActivation());
    // The scale from before the first box, 1, carries through the nested one.
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

struct SoundCase {
    const char* name;
    int stored;  // -1: never set
    // Totals of voices started so far, not the number added by each step.
    int onShow, onAnswer;
};

class PopupSounds : public PopupTest, public ::testing::WithParamInterface<SoundCase> {};

// The box keeps quiet until the player has switched sound effects on, unlike the game's other
// sounds, which play unless switched off.
TEST_P(PopupSounds, TheBoxSoundsOnlyOnceSoundEffectsWereSwitchedOn) {
    const SoundCase& c = GetParam();
    // The popup was built before this is written, so the "On" case passes only if the setting is
    // read when a box is shown.
    if (c.stored >= 0) PlayerPrefs::SetInt("SFX_On", c.stored);
    // With the clips in place, a count of 0 means the box kept quiet and not that it had nothing
    // to play.
    ASSERT_TRUE(popup->PopupInSound && popup->PopupOutSound);
    ASSERT_EQ(audio->voiceCount(), 0);
    // Out first, even with nothing showing, then in.
    popup->ShowOneButtonPopup("Welcome", "You started the story mode", "", nullptr);
    // With sound on, the out and in sounds make 2, and the answer adds another out for 3. No frame
    // is stepped, so no voice can finish in between.
    EXPECT_EQ(audio->voiceCount(), c.onShow);
    popup->btn1->Press();
    EXPECT_EQ(audio->voiceCount(), c.onAnswer);
}

INSTANTIATE_TEST_SUITE_P(Setting, PopupSounds,
                         ::testing::Values(SoundCase{"NeverSet", -1, 0, 0}, SoundCase{"Off", 0, 0, 0},
                                           SoundCase{"On", 1, 2, 3}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PopupTest, ReturnAnswersAOneButtonBoxButNeverChoosesBetweenTwo) {
    // Added in this test alone; the others step the popup without an input system.
    InputSystem& input = world.engine().AddService<InputSystem>();
    // The key is released again with a frame of its own, so that the next call counts as a new
    // press and not as one long hold.
    auto tapReturn = [&] {
        input.InjectKey(KeyCode::Return, true);
        world.Step();
        input.InjectKey(KeyCode::Return, false);
        world.Step();
    };
    popup->ShowTwoButtonPopup(
        "Mission", "Reach the docks", "Start", "Cancel", [&] { journal.push_back("start"); },
        [&] { journal.push_back("cancel"); });
    // Return must neither pick a button nor close the box while there is a choice to make.
    tapReturn();
    EXPECT_TRUE(popup->PopupActivation());
    EXPECT_TRUE(journal.empty());

    // Replaces the unanswered two-button box, so "ok" has to be the only entry in the journal.
    popup->ShowOneButtonPopup("Objective", "Find the van", "", [&] { journal.push_back("ok"); });
    tapReturn();
    EXPECT_FALSE(popup->PopupActivation());
    EXPECT_EQ(journal, std::vector<std::string>{"ok"});
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PopupTest, ASecondBoxRemovesItselfAndCallersKeepTheFirst) {
    SceneObject& other = SceneObject::Create("Another popup");
    // The newcomer removes its component but not the object it sits on, so the object can still be
    // queried afterwards.
    other.AddComponent<GenericPopup>();
    // The removal is checked only after a frame has passed.
    world.Step();
    EXPECT_EQ(GenericPopup::Instance.get(), popup);
    EXPECT_EQ(other.GetComponent<GenericPopup>(), nullptr);
}

}  // namespace
}  // namespace rp
