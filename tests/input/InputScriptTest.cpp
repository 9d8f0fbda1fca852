/*
 * Checks the input script from its text form to its effect on a running world. The parser tests
 * hand text to InputScript::Parse and compare either the resulting events, sorted by time, or the
 * exact error message. The playback test gives a parsed script to InputSystem, steps a world of
 * 0.1 s frames and reads the outcome through the same input calls and button listeners the game
 * uses. Parse and Load report failure through a false result and a filled error string.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"

namespace rp::test {
namespace {

TEST(InputScriptParser, ReadsEveryKindOfEventInTimeOrder) {
    std::string error;
    // Besides the events, the text holds a comment line, a blank line, a trailing remark, a
    // lower-case key name and a carriage return before a newline, all of which the parser has to
    // accept. The times are out of order on purpose.
    auto script = InputScript::Parse(
        "# a scenario\n"
        "\n"
        "2.5 drag 0.1 0.2 0.3 0.4 0.5   # look around\n"
        "0.0 axis Horizontal -0.75\n"
        "0.5 key down space\r\n"
        "1 tap 0.5 1\n"
        "0.5 key up LeftShift\n"
        "9 quit\n",
        "scenario.txt", error);
    ASSERT_TRUE(script) << error;
    const auto& e = script->events();
    // Eight lines, of which the comment and the blank one give no event, leave six.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, InputScript::Kind::Axis);
    EXPECT_EQ(e[0].axis, "Horizontal");
    // -0.75 is exact in binary floating point, so plain equality holds.
    EXPECT_EQ(e[0].value, -0.75f);
    EXPECT_EQ(e[1].key, KeyCode::Space);
    EXPECT_TRUE(e[1].down);
    EXPECT_EQ(e[2].key, KeyCode::LeftShift);  // same time as the line above it: file order kept
    EXPECT_FALSE(e[2].down);
    EXPECT_EQ(e[3].kind, InputScript::Kind::Tap);
    EXPECT_EQ(e[3].from, (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(e[4].kind, InputScript::Kind::Drag);
    EXPECT_EQ(e[4].to, (Vector2{0.3f, 0.4f}));
    EXPECT_EQ(e[4].duration, 0.5f);
    EXPECT_EQ(e[4].line, 3);
    EXPECT_EQ(e[5].kind, InputScript::Kind::Quit);
}

TEST(InputScriptParser, MalformedLinesNameTheFileLineAndWhatWasExpected) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"soon key down Space", "s.txt:1: expected a time in seconds (0 or more), found 'soon'"},
        {"-1 key down Space", "s.txt:1: expected a time in seconds (0 or more), found '-1'"},
        {"\n\n1 jump", "s.txt:3: expected 'key', 'axis', 'tap', 'drag', 'scroll' or 'quit', found 'jump'"},
        {"1", "s.txt:1: expected 'key', 'axis', 'tap', 'drag', 'scroll' or 'quit', found the end of the line"},
        {"1 key press Space", "s.txt:1: expected 'down' or 'up', found 'press'"},
        {"1 key down Spaec", "s.txt:1: expected a key name such as Space, LeftShift, W or Escape, found 'Spaec'"},
        {"1 key down Space now", "s.txt:1: expected the end of the line, found 'now'"},
        {"1 axis Horizontal", "s.txt:1: expected an axis value from -1 to 1, found the end of the line"},
        {"1 axis Horizontal 2", "s.txt:1: expected an axis value from -1 to 1, found '2'"},
        {"1 tap 0.5", "s.txt:1: expected a screen fraction from 0 to 1, found the end of the line"},
        {"1 tap 0.5 1.5", "s.txt:1: expected a screen fraction from 0 to 1, found '1.5'"},
        {"1 tap 0.5 nan", "s.txt:1: expected a screen fraction from 0 to 1, found 'nan'"},
        {"1 drag 0 0 1 1", "s.txt:1: expected a drag duration in seconds (0 or more), found the end of the line"},
        {"1 quit now", "s.txt:1: expected the end of the line, found 'now'"},
        {"1 scroll", "s.txt:1: expected mouse wheel notches from -20 to 20, found the end of the line"},
        {"1 scroll 30", "s.txt:1: expected mouse wheel notches from -20 to 20, found '30'"},
        {"1 axis Sideways 1",
         "s.txt:1: expected an axis name: Horizontal, Vertical, \"Mouse X\" or \"Mouse Y\", found 'Sideways'"},
        {"1 axis Mouse X 1",
         "s.txt:1: expected an axis name: Horizontal, Vertical, \"Mouse X\" or \"Mouse Y\", found 'Mouse'"},
        {"1 axis \"Mouse X 1", "s.txt:1: expected '\"' to close the quoted word, found the end of the line"},
        // What the line holds is quoted short, with control bytes spelled out.
        {"1 key down \x1b[31m" + std::string(1000000, 'A'),
         "s.txt:1: expected a key name such as Space, LeftShift, W or Escape, found '\\x1b[31m" + std::string(27, 'A') +
             "...'"},
        // A byte-order mark belongs only at the very start of the file.
        {"1 quit\n\xEF\xBB\xBF"
         "2 quit",
         "s.txt:2: expected a time in seconds (0 or more), found '\xEF\xBB\xBF"
         "2'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

TEST(InputScriptParser, NamesEveryAxisOfTheGameAndTakesAByteOrderMark) {
    std::string error;
    // The mark stands in its own literal so that the "0" after it is not read as part of the last
    // hex escape.
    auto script = InputScript::Parse(
        "\xEF\xBB\xBF"
        "0 axis Horizontal 1\n0 axis \"Vertical\" -1\n0 axis \"Mouse X\" 0.5\n0 axis \"Mouse Y\" -0.25\n",
        "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 4u);
    // The quotes only hold a name with a space together; they are not part of the stored axis, and
    // a one-word name may be quoted too.
    const char* names[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(script->events()[i].axis, names[i]);
    EXPECT_EQ(script->events()[3].value, -0.25f);
}

TEST(InputScriptParser, AFileThatCannotBeReadIsAnError) {
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_EQ(error, "cannot read the input script '/nonexistent/script.txt': No such file or directory");
    // On Linux a directory can be opened for reading and fails only when read, so it needs a check
    // and a message of its own.
    EXPECT_FALSE(InputScript::Load("/tmp", error));
    EXPECT_EQ(error, "cannot read the input script '/tmp': it is a directory");
}

TEST(InputScriptPlayback, TapsPressButtonsAndKeysFollowTheClock) {
    // Frames of 0.1 s put the key press at 0.25 s between two frames: it is not yet seen at 0.2 s
    // and arrives with the frame at 0.3 s.
    TestWorld world(0.1f);
    InputSystem& input = world.engine().AddService<InputSystem>();
    world.engine().AddService<UiEventSystem>();
    // Taps are given as fractions of the screen, so 0.5 0.5 lands at (500, 250), inside the
    // stretched button.
    Screen::SetSize(1000, 500);
    SceneObject& c = SceneObject::Create("Canvas");
    c.AddComponent<RectTransform>();
    Canvas& canvas = c.AddComponent<Canvas>();
    SceneObject& b = SceneObject::Create("Button", &canvas.transform());
    b.AddComponent<RectTransform>().Stretch();  // the whole screen
    b.AddComponent<Image>();
    int clicks = 0;
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

    std::string error;
    auto script =
        InputScript::Parse("0.25 key down W\n0.5 tap 0.5 0.5\n0.5 key up W\n0.7 scroll -2\n1.0 quit\n", "s", error);
    ASSERT_TRUE(script) << error;
    input.PlayScript(*script);

    world.Step(2);  // 0.2 s
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::W));
    world.Step();  // 0.3 s
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::W));
    // The click needs both halves of the tap, so it is counted at 0.6 s and not when the press
    // arrives at 0.5 s.
    world.Step(3);  // 0.6 s: the tap pressed at 0.5 s and released a frame later
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::W));
    world.Step();  // 0.7 s
    EXPECT_EQ(Input::mouseScrollDelta(), -2.0f);
    EXPECT_FALSE(world.engine().quitRequested());
    // Eleven steps in all reach 1.1 s, one frame beyond the quit at 1.0 s, so rounding in the
    // summed frame times cannot decide the result.
    world.Step(4);
    EXPECT_TRUE(world.engine().quitRequested());
    // The quit was the last event, which leaves nothing to play.
    EXPECT_FALSE(input.scriptPlaying());
}

}  // namespace
}  // namespace rp::test
