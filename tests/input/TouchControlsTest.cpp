#include <gtest/gtest.h>

#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/SwipeArea.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"

namespace rp::test {
namespace {

// A 960x540 window, so one canvas unit is half a pixel.
class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() {
        world.engine().AddService<UiEventSystem>();
        Screen::SetSize(960, 540);
        SceneObject& c = SceneObject::Create("Canvas");
        c.AddComponent<RectTransform>();
        canvas = &c.AddComponent<Canvas>();
    }
    // A widget with its bottom-left corner at (x, y) canvas units.
    SceneObject& Widget(const char* name, float x, float y, float w, float h) {
        SceneObject& o = SceneObject::Create(name, &canvas->transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = {w, h};
        rt.SetAnchoredPosition({x, y});
        o.AddComponent<Image>();
        return o;
    }
    TestWorld world;
    InputSystem& input = world.engine().AddService<InputSystem>();
    Canvas* canvas = nullptr;
};

TEST_F(TouchControlsTest, JoystickDragDrivesTheMovementAxes) {
    // Centre at (300, 300) units = (150, 150) px, radius 50 px.
    SceneObject& stick = Widget("Joystick", 200, 200, 200, 200);
    auto& joystick = stick.AddComponent<OnScreenJoystick>();
    SceneObject& knob = Widget("Knob", 0, 0, 50, 50);
    knob.transform().SetParent(&stick.transform(), false);
    joystick.knob = knob.GetComponent<RectTransform>();
    world.Step();

    input.InjectPointerDown(0, {150, 150});
    input.InjectPointerMove(0, {175, 150});  // half the radius to the right
    world.Step();
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(TouchControls::GetAxis("Vertical"), 0.0f, 1e-4f);
    EXPECT_NEAR(knob.GetComponent<RectTransform>()->anchoredPosition().x, 50.0f, 1e-3f);  // 25 px in units

    input.InjectPointerMove(0, {150, 400});  // far past the rim, straight up: clamped to 1
    world.Step();
    EXPECT_NEAR(TouchControls::GetAxisRaw("Horizontal"), 0.0f, 1e-4f);
    EXPECT_NEAR(TouchControls::GetAxisRaw("Vertical"), 1.0f, 1e-4f);
    // The joystick is not a device: the raw device face does not see it.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);

    input.InjectPointerUp(0, {150, 400});
    world.Step();
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(knob.GetComponent<RectTransform>()->anchoredPosition(), Vector2{});

    // Hidden with a thumb on it, the stick lets go.
    input.InjectPointerDown(1, {150, 150});
    input.InjectPointerMove(1, {156, 150});
    world.Step();
    // A few pixels count at once: the stick does not wait for the drag threshold.
    EXPECT_NEAR(TouchControls::GetAxisRaw("Horizontal"), 0.12f, 1e-4f);
    input.InjectPointerMove(1, {250, 150});
    world.Step();
    EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), 1.0f, 1e-4f);
    stick.SetActive(false);
    world.Step();
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, KeyboardDrivesTheMovementAxes) {
    struct Case {
        KeyCode a, b;
        float horizontal, vertical;
    } cases[] = {
        {KeyCode::D, KeyCode::None, 1, 0},
        {KeyCode::A, KeyCode::None, -1, 0},
        {KeyCode::W, KeyCode::None, 0, 1},
        {KeyCode::S, KeyCode::None, 0, -1},
        {KeyCode::RightArrow, KeyCode::UpArrow, 1, 1},
        {KeyCode::LeftArrow, KeyCode::DownArrow, -1, -1},
        {KeyCode::A, KeyCode::D, 0, 0},
        {KeyCode::W, KeyCode::S, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyCodeName(c.a)) + "+" + std::string(KeyCodeName(c.b)));
        input.InjectKey(c.a, true);
        input.InjectKey(c.b, true);
        world.Step();
        EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(TouchControls::GetAxisRaw("Vertical"), c.vertical);
        // The smoothed axis ramps up over a third of a second, then holds.
        EXPECT_NEAR(TouchControls::GetAxis("Horizontal"), c.horizontal * 3.0f / 60.0f, 1e-4f);
        world.Advance(0.4f);
        EXPECT_EQ(TouchControls::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(TouchControls::GetAxis("Vertical"), c.vertical);
        input.InjectKey(c.a, false);
        input.InjectKey(c.b, false);
        world.Advance(0.4f);
        EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    }
}

TEST_F(TouchControlsTest, OnScreenButtonsReportKeyCodes) {
    auto& sprint = Widget("Sprint", 0, 0, 100, 100).AddComponent<OnScreenButton>(KeyCode::LeftShift);
    Widget("Fire", 200, 0, 100, 100).AddComponent<OnScreenButton>(KeyCode::Mouse0);
    world.Step();

    input.InjectPointerDown(0, {25, 25});
    input.InjectPointerDown(1, {125, 25});
    world.Step();
    EXPECT_TRUE(TouchControls::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::Mouse0));
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
    EXPECT_TRUE(TouchControls::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));  // no real mouse pressed
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    world.Step();
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(TouchControls::GetKeyDown(KeyCode::LeftShift));

    // The keyboard's shift and the button's share the key: it is held until both let go.
    input.InjectKey(KeyCode::LeftShift, true);
    input.InjectPointerUp(0, {25, 25});
    world.Step();
    EXPECT_TRUE(TouchControls::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(TouchControls::GetKeyUp(KeyCode::LeftShift));
    input.InjectKey(KeyCode::LeftShift, false);
    world.Step();
    EXPECT_TRUE(TouchControls::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(sprint.held());

    // Hidden while held (the HUD switching to driving), the button lets go of its key.
    ASSERT_TRUE(TouchControls::GetKey(KeyCode::Mouse0));
    FindObjectByName("Fire")->SetActive(false);
    world.Step();
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::Mouse0));
}

TEST_F(TouchControlsTest, SwipeAreaFeedsLookForOneFrame) {
    Widget("Look", 0, 0, 1920, 1080).AddComponent<SwipeArea>();
    world.Step();
    input.InjectPointerDown(0, {400, 200});
    input.InjectPointerMove(0, {420, 190});  // past the drag threshold
    world.Step();
    input.InjectPointerMove(0, {440, 210});
    world.Step();
    float k = input.settings().swipeSensitivity;
    // 20 px right and 20 px up at half a pixel per unit: 40 units each way.
    EXPECT_NEAR(TouchControls::GetAxis("Mouse X"), 40 * k, 1e-4f);
    EXPECT_NEAR(TouchControls::GetAxis("Mouse Y"), 40 * k, 1e-4f);
    world.Step();
    EXPECT_EQ(TouchControls::GetAxis("Mouse X"), 0.0f);
}

TEST_F(TouchControlsTest, BackKeyAndInjectedAxes) {
    input.InjectKey(KeyCode::Escape, true);
    input.InjectAxis("Mouse X", 0.25f);
    world.Step();
    EXPECT_TRUE(TouchControls::BackPressed());
    // An injected look is a held tilt: its rate over this frame.
    const float look = 0.25f * input.settings().stickLookRate * world.frameSeconds();
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), look);
    world.Step();
    EXPECT_FALSE(TouchControls::BackPressed());
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), look);  // injected axes hold until changed
}

TEST(InputWithoutService, ReadsIdle) {
    TestWorld world;
    EXPECT_FALSE(TouchControls::GetKey(KeyCode::Space));
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace rp::test
