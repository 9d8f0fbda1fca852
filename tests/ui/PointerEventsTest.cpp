/*
 * Feeds pointer presses, moves and releases straight into the UI event system and checks which
 * widgets react, by collecting the names of clicked buttons in order. Widgets are laid out first
 * and the world is stepped once before the first pointer event. Comparing the whole list at the
 * end checks order and count together, so a click that should do nothing shows up as an extra
 * entry if it does something. Two further tests check the listener list behind those clicks
 * without any world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"
#include "tests/ui/UiFixture.h"

namespace rp::test {
namespace {

// The listener keeps a reference to clicks, which must therefore outlive any click on the button,
// but a copy of name, because the argument may be a temporary.
Button& MakeButton(const std::string& name, Transform& parent, float x, float y, float w, float h,
                   std::vector<std::string>& clicks) {
    SceneObject& o = MakeWidget(name, parent, x, y, w, h);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    b.onClick.AddListener([&clicks, name] { clicks.push_back(name); });
    return b;
}

class PointerEvents : public ::testing::Test {
protected:
    // Press and release at the same point with the same pointer number, which makes a complete
    // click.
    void Click(Vector2 p) {
        ui.PointerDown(0, p);
        ui.PointerUp(0, p);
    }
    TestWorld world;
    // Initialised from the world, so it must stay declared after it.
    UiEventSystem& ui = world.engine().AddService<UiEventSystem>();
    std::vector<std::string> clicks;
};

TEST_F(PointerEvents, ClickReachesOnlyTheTopmostWidget) {
    Canvas& canvas = MakeCanvas();
    MakeButton("Below", canvas.transform(), 100, 100, 200, 200, clicks);
    MakeButton("Above", canvas.transform(), 200, 200, 200, 200, clicks);  // later sibling: drawn on top
    world.Step();

    // Below covers 100 to 300 on both axes and Above 200 to 400, so 250 lies in both and 150 in
    // Below alone.
    Click({250, 250});  // where the two overlap
    Click({150, 150});  // only the lower one
    Click({900, 900});  // nothing
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(PointerEvents, HigherSortingOrderCanvasTakesThePointerFirst) {
    Canvas& front = MakeCanvas();
    // Front is created before Back, so order of creation alone must not decide; the higher sorting
    // order has to win.
    front.sortingOrder = 5;
    MakeButton("Front", front.transform(), 0, 0, 100, 100, clicks);
    Canvas& back = MakeCanvas();
    MakeButton("Back", back.transform(), 0, 0, 100, 100, clicks);
    world.Step();
    Click({50, 50});
    EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

TEST_F(PointerEvents, PixelsBelowTheAlphaThresholdLetThePointerThrough) {
    Canvas& canvas = MakeCanvas();
    MakeButton("Below", canvas.transform(), 0, 0, 400, 400, clicks);
    Button& round = MakeButton("Round", canvas.transform(), 0, 0, 400, 400, clicks);
    Image& img = *round.GetComponent<Image>();
    // The circle in this 400 by 400 rect has its centre at (200, 200) and a radius of 200. The
    // corner point (10, 10) is about 269 away from the centre, so it falls outside.
    img.shape = ImageShape::Circle;
    img.alphaHitTestMinimumThreshold = 0.5f;
    world.Step();

    Click({200, 200});   // inside the circle
    Click({10, 10});     // the corner: inside the rect, outside the circle
    img.color.a = 0.3f;  // now the whole image is fainter than the threshold
    Click({200, 200});
    img.alphaHitTestMinimumThreshold = 0.0f;  // without a threshold the rect takes everything
    Click({10, 10});
    // One name per click: the circle takes the first, its empty corner and the faded image let two
    // through, and with no threshold the rect takes the last.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Round", "Below", "Below", "Round"}));
}

TEST_F(PointerEvents, PassThroughSettingsAndReleaseElsewhere) {
    Canvas& canvas = MakeCanvas();
    MakeButton("Below", canvas.transform(), 0, 0, 200, 200, clicks);
    Button& top = MakeButton("Top", canvas.transform(), 0, 0, 200, 200, clicks);
    world.Step();

    top.GetComponent<Image>()->raycastTarget = false;
    Click({50, 50});
    top.GetComponent<Image>()->raycastTarget = true;
    auto& group = top.gameObject().AddComponent<CanvasGroup>();
    // Like switching off raycastTarget, this takes Top out of the pointer's way, so the click
    // lands on Below.
    group.blocksRaycasts = false;
    Click({50, 50});
    group.blocksRaycasts = true;
    group.interactable = false;  // still takes the pointer, but does nothing with it
    Click({50, 50});
    group.interactable = true;
    // The same rule for the button's own switch: a disabled button still covers what is beneath
    // it, so this click is lost.
    top.SetInteractable(false);
    Click({50, 50});
    top.SetInteractable(true);

    // Pressed on Top but released away from it: no click anywhere.
    ui.PointerDown(0, {50, 50});
    ui.PointerUp(0, {900, 900});
    // Inactive widgets take nothing.
    top.gameObject().SetActive(false);
    Click({50, 50});
    // The three entries come from raycastTarget off, blocksRaycasts off and Top inactive. The two
    // non-interactable clicks and the release elsewhere add nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below", "Below", "Below"}));
}

TEST_F(PointerEvents, PressedTintLastsWhileHeld) {
    Canvas& canvas = MakeCanvas();
    Button& b = MakeButton("B", canvas.transform(), 0, 0, 100, 100, clicks);
    world.Step();
    Image& img = *b.GetComponent<Image>();
    ui.PointerDown(0, {50, 50});
    EXPECT_TRUE(b.isPressed());
    // No step runs between the press and this check, so the tint must change at once, and the same
    // holds for release and disabling.
    EXPECT_EQ(img.tint(), b.pressedColor);
    ui.PointerUp(0, {50, 50});
    EXPECT_EQ(img.tint(), b.normalColor);
    b.SetInteractable(false);
    EXPECT_EQ(img.tint(), b.disabledColor);
}

TEST_F(PointerEvents, SecondPressOfAHeldPointerReleasesTheFirst) {
    Canvas& canvas = MakeCanvas();
    Button& a = MakeButton("A", canvas.transform(), 0, 0, 100, 100, clicks);
    Button& b = MakeButton("B", canvas.transform(), 200, 0, 100, 100, clicks);
    world.Step();
    ui.PointerDown(0, {50, 50});
    // The same pointer number goes down again without an up, so A must be let go before B is
    // pressed; otherwise A would stay pressed for good.
    ui.PointerDown(0, {250, 50});  // the release in between was lost
    EXPECT_FALSE(a.isPressed());
    EXPECT_TRUE(b.isPressed());
    ui.PointerUp(0, {250, 50});
    // A lost release is no click: nothing may fire that the player did not finish pressing.
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});

    ui.PointerDown(3, {250, 50});
    ui.CancelAll();  // focus lost mid-press
    EXPECT_FALSE(b.isPressed());
    // CancelAll has already ended the press, so this late release finds nothing to finish and the
    // count stays at 1.
    ui.PointerUp(3, {250, 50});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST(ClickListeners, RunInOrderAfterOneIsRemoved) {
    UiEvent<> onClick;
    std::vector<int> order;
    onClick.AddListener([&] { order.push_back(1); });
    ListenerId second = onClick.AddListener([&] { order.push_back(2); });
    onClick.AddListener([&] { order.push_back(3); });
    EXPECT_TRUE(onClick.RemoveListener(second));
    // An id works once; removing it a second time reports false and changes nothing.
    EXPECT_FALSE(onClick.RemoveListener(second));
    // Added after a removal, it must still run last and not take the freed place of listener 2.
    onClick.AddListener([&] { order.push_back(4); });
    onClick.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));

    onClick.RemoveAllListeners();
    onClick.Invoke();
    EXPECT_EQ(order.size(), 3u);
}

TEST(ClickListeners, ListenerThatRebuildsTheListFinishesThisClickFirst) {
    UiEvent<> onClick;
    std::vector<int> order;
    onClick.AddListener([&] {
        order.push_back(1);
        // The list is emptied from inside a listener that goes on to use its captures, so the
        // running callable has to stay alive until it returns.
        onClick.RemoveAllListeners();
        onClick.AddListener([&] { order.push_back(9); });
    });
    onClick.AddListener([&] { order.push_back(2); });
    onClick.Invoke();
    onClick.Invoke();
    // The first Invoke runs 1 and 2 although the list was cleared halfway, and leaves out the
    // newly added 9. The second Invoke finds 9 alone.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9}));
}

TEST_F(PointerEvents, ToggleAndSliderNotifyOnlyOnChange) {
    Canvas& canvas = MakeCanvas();
    SceneObject& t = MakeWidget("Toggle", canvas.transform(), 0, 0, 100, 100);
    t.AddComponent<Image>();
    auto& toggle = t.AddComponent<Toggle>();
    SceneObject& s = MakeWidget("Slider", canvas.transform(), 200, 0, 1000, 50);
    s.AddComponent<Image>();
    auto& slider = s.AddComponent<Slider>();
    // The range is set before the listeners are attached, so a change it may cause is not counted.
    slider.SetRange(0, 10);
    world.Step();

    std::vector<bool> toggles;
    std::vector<float> values;
    toggle.onValueChanged.AddListener([&](bool v) { toggles.push_back(v); });
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });

    toggle.SetIsOn(false);  // already off
    // This click turns the toggle on and gives the first notification; the SetIsOn(true) after it
    // changes nothing and stays silent.
    Click({50, 50});
    toggle.SetIsOn(true);  // already on
    toggle.SetIsOn(false);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));

    slider.SetValue(4);
    slider.SetValue(4);
    slider.SetValue(25);  // clamped to the maximum
    // The value 25 was clamped to 10, so setting 10 again is no change and sends nothing.
    slider.SetValue(10);
    // Pressing at 30% of the slider's width, then dragging to 75%.
    ui.PointerDown(1, {200 + 300, 25});
    ui.PointerMove(1, {200 + 750, 25});
    ui.PointerUp(1, {200 + 750, 25});
    // Must hold before the indexing below. It also shows that the release at the last dragged
    // point sends no fifth value.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 4);
    EXPECT_FLOAT_EQ(values[1], 10);
    EXPECT_NEAR(values[2], 3, 1e-4f);
    EXPECT_NEAR(values[3], 7.5f, 1e-4f);
}

}  // namespace
}  // namespace rp::test
