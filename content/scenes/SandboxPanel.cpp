/*
 * Builds the sandbox's widget panel and runs it. BuildSandboxPanel creates the canvas, the
 * on-screen controls and the widgets, and stores references to the parts the SandboxPanel
 * component works with. Start then connects the listeners and writes the first label texts, so the
 * references have to be in place before it runs. From there a change goes from a widget to its
 * listener and on to a Show method, while Update turns key presses into calls on those same
 * widgets and refreshes the controls readout.
 */
#include "content/scenes/SandboxPanel.h"

#include <fmt/format.h>

#include "content/prefabs/OnScreenControls.h"
#include "content/prefabs/Widgets.h"
#include "platform/app/Debug.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rp {

using Widgets::AddImage;
using Widgets::Place;

namespace {

const Color kPanel{0.08f, 0.09f, 0.12f, 0.82f};
const Color kAccent = Color::FromRGBA8(0xFF, 0xB4, 0x1E);
const Color kWell{0.22f, 0.24f, 0.3f, 1.0f};

Text& Label(Transform& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 offset, float fontSize,
            TextAnchor align = TextAnchor::MiddleLeft) {
    SceneObject& o = SceneObject::Create(name, &parent);
    Place(o, anchor, size, offset);
    auto& t = o.AddComponent<Text>();
    t.fontSize = fontSize;
    t.alignment = align;
    return t;
}

// Anchored to the parent's top left corner, so a negative y in the offset moves the button down.
// The caption is a child centred on the button and given its full size.
Button& MakeButton(Transform& parent, const char* name, const char* caption, Vector2 offset, Vector2 size) {
    SceneObject& o = SceneObject::Create(name, &parent);
    Place(o, {0, 1}, size, offset);
    AddImage(o, ImageShape::RoundedRectangle, kAccent).cornerRadius = 18;
    Text& t = Label(o.transform(), "Caption", {0.5f, 0.5f}, size, {}, 34, TextAnchor::MiddleCenter);
    t.SetText(caption);
    t.bold = true;
    t.color = Color::black();
    return o.AddComponent<Button>();
}

}  // namespace

// Each reference is tested on its own, so a panel built without one of the widgets still gets the
// rest connected. The listeners capture this, so the component has to stay alive for as long as
// the widgets can fire.
void SandboxPanel::Start() {
    if (Button* b = clickButton.get()) {
        b->onClick.AddListener([this] {
            ++clicks_;
            ShowClicks();
            Debug::Log("Sandbox clicks: {}", clicks_);
        });
    }
    if (Button* b = resetButton.get()) {
        b->onClick.AddListener([this] {
            clicks_ = 0;
            ShowClicks();
        });
    }
    if (Slider* s = slider.get()) {
        s->onValueChanged.AddListener([this](float v) { ShowValue(v); });
        // The builder sets the slider without notifying, before this listener exists, so the label
        // needs its first text from here: a value of 0.5 shows as 0.50.
        ShowValue(s->value());
    }
    if (Toggle* t = toggle.get()) {
        t->onValueChanged.AddListener([this](bool on) {
            ShowToggle(on);
            // Unscaled time lets the fade run its 0.3 seconds even when the game's time is slowed
            // or stopped.
            if (CanvasGroup* g = group.get())
                Tweens::Fade(*g, on ? 1.0f : 0.45f, 0.3f).SetEase(Ease::OutQuint).SetUnscaledTime();
        });
        ShowToggle(t->isOn());
    }
    ShowClicks();
}

void SandboxPanel::Update() {
    if (TouchControls::GetKeyDown(KeyCode::Return)) {
        if (Button* b = clickButton.get()) b->Press();
    }
    if (Slider* s = slider.get()) {
        // A tenth of the slider's range per press, so a range of 0 to 1 moves from 0.5 to 0.6.
        // GetKeyDown reports the press and not the hold, so holding an arrow does not keep it
        // moving.
        float step = (s->maxValue() - s->minValue()) * 0.1f;
        if (TouchControls::GetKeyDown(KeyCode::RightArrow)) s->SetValue(s->value() + step);
        if (TouchControls::GetKeyDown(KeyCode::LeftArrow)) s->SetValue(s->value() - step);
    }
    if (TouchControls::GetKeyDown(KeyCode::T)) {
        if (Toggle* t = toggle.get()) t->SetIsOn(!t->isOn());
    }
    if (Text* c = controlsLabel.get()) {
        auto held = [](KeyCode k) { return TouchControls::GetKey(k) ? "<color=green>on</color>" : "off"; };
        // The plus flag prints a sign for positive values too, so 0.5 reads +0.50 and the text
        // keeps its length when an axis changes direction.
        c->SetText(fmt::format("move {:+.2f} {:+.2f}  look {:+.2f} {:+.2f}\njump {}  run {}  fire {}",
                               TouchControls::GetAxis("Horizontal"), TouchControls::GetAxis("Vertical"),
                               TouchControls::GetAxis("Mouse X"), TouchControls::GetAxis("Mouse Y"),
                               held(KeyCode::Space), held(KeyCode::LeftShift), held(KeyCode::Mouse0)));
    }
}

void SandboxPanel::ShowClicks() {
    if (Text* t = clicksLabel.get()) t->SetText(fmt::format("Clicks: <color=#FFB41E>{}</color>", clicks_));
}

void SandboxPanel::ShowValue(float value) {
    if (Text* t = valueLabel.get()) t->SetText(fmt::format("Slider: <color=#7FD4FF>{:.2f}</color>", value));
}

void SandboxPanel::ShowToggle(bool on) {
    if (Text* t = toggleLabel.get())
        t->SetText(on ? "Panel <color=green>bright</color>" : "Panel <color=red>dim</color>");
}

void BuildSandboxPanel(Scene& /*scene*/) {
    SceneObject& root = SceneObject::Create("SandboxCanvas");
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 10;
    BuildOnScreenControls(root.transform());

    SceneObject& panel = SceneObject::Create("WidgetPanel", &root.transform());
    Place(panel, {0, 1}, {560, 600}, {40, -40});
    AddImage(panel, ImageShape::RoundedRectangle, kPanel).cornerRadius = 24;
    // On the panel and not the canvas root, so dimming leaves the on-screen controls, which hang
    // from the root, at full strength.
    auto& group = panel.AddComponent<CanvasGroup>();
    // Added before the widgets exist; the lines below fill in its references, and Start skips
    // whatever is still unset when it runs.
    auto& controller = panel.AddComponent<SandboxPanel>();
    controller.group = group;
    Transform& p = panel.transform();

    Text& title = Label(p, "Title", {0, 1}, {500, 60}, {30, -20}, 42);
    title.bold = true;
    title.SetText("<color=#FFB41E>Widget</color> sandbox");

    controller.clickButton = MakeButton(p, "ClickButton", "Click me", {30, -100}, {300, 90});
    controller.resetButton = MakeButton(p, "ResetButton", "Reset", {350, -100}, {180, 90});
    controller.clicksLabel = Label(p, "Clicks", {0, 1}, {500, 50}, {30, -200}, 34);

    SceneObject& track = SceneObject::Create("Slider", &p);
    Place(track, {0, 1}, {500, 40}, {30, -280});
    AddImage(track, ImageShape::RoundedRectangle, kWell).cornerRadius = 20;
    auto& slider = track.AddComponent<Slider>();
    SceneObject& fill = SceneObject::Create("Fill", &track.transform());
    fill.AddComponent<RectTransform>().Stretch();
    Image& fillImage = AddImage(fill, ImageShape::RoundedRectangle, kAccent);
    fillImage.cornerRadius = 20;
    // The fill and the handle let pointer hits pass to the track beneath, the object that carries
    // the Slider.
    fillImage.raycastTarget = false;
    SceneObject& handle = SceneObject::Create("Handle", &track.transform());
    auto& handleRect = handle.AddComponent<RectTransform>();
    handleRect.SetAnchor({0, 0.5f}, {56, 56});
    AddImage(handle, ImageShape::Circle, Color::white()).raycastTarget = false;
    slider.fillImage = fillImage;
    slider.handleRect = handleRect;
    slider.SetValueWithoutNotify(0.5f);
    controller.slider = slider;
    controller.valueLabel = Label(p, "SliderValue", {0, 1}, {500, 50}, {30, -340}, 34);

    SceneObject& box = SceneObject::Create("Toggle", &p);
    Place(box, {0, 1}, {70, 70}, {30, -410});
    AddImage(box, ImageShape::RoundedRectangle, kWell).cornerRadius = 14;
    auto& toggle = box.AddComponent<Toggle>();
    SceneObject& check = SceneObject::Create("Checkmark", &box.transform());
    check.AddComponent<RectTransform>().Stretch(12, 12, 12, 12);
    Image& checkImage = AddImage(check, ImageShape::Icon, kAccent);
    checkImage.icon = rp::Icon::Check;
    checkImage.raycastTarget = false;
    toggle.graphic = checkImage;
    toggle.SetIsOnWithoutNotify(true);
    controller.toggle = toggle;
    controller.toggleLabel = Label(p, "ToggleLabel", {0, 1}, {400, 70}, {120, -410}, 34);

    // The last row: it starts 500 units down and is 90 high, so it ends at 590, just inside the
    // panel's 600.
    controller.controlsLabel = Label(p, "Controls", {0, 1}, {500, 90}, {30, -500}, 26, TextAnchor::UpperLeft);
}

}  // namespace rp
