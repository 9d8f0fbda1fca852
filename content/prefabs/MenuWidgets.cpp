/*
 * Builds the compound controls of the menus from Widgets boxes, labels and fills. For the button,
 * the switch and the slider a box comes first, and the control is added to that same object with
 * the box as its target graphic. Captions, ticks, fills and knobs hang below it with raycastTarget
 * off, so a touch on them reaches the box. The references returned are to objects in the scene
 * under `parent`, ready for the caller to wire up.
 */
#include "content/prefabs/MenuWidgets.h"

#include "content/prefabs/Widgets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace rp {

Button& MenuWidgets::CaptionButton(const std::string& name, Transform& parent, const std::string& caption,
                                   const Color& color, Vector2 anchor, Vector2 size, Vector2 position, float fontSize) {
    Image& face = Widgets::Box(name, parent, color, anchor, size, position);
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 22;
    // The label is as large as the button and centred on it. With wrapping off, a long caption
    // stays on one line instead of breaking in two.
    Text& label = Widgets::Label("Caption", face.transform(), caption, fontSize, {0.5f, 0.5f}, size);
    label.bold = true;
    label.wrap = false;
    // Dark text is for the accent colour alone, matched by value: a colour merely close to kAccent
    // still gets a white caption.
    label.color = color == kAccent ? Color::black() : Color::white();
    label.raycastTarget = false;
    Button& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

Text& MenuWidgets::Line(const std::string& name, Transform& parent, const std::string& text, float fontSize,
                        Vector2 anchor, Vector2 size, Vector2 position, const Color& color) {
    Text& t = Widgets::Label(name, parent, text, fontSize, anchor, size, position);
    t.color = color;
    t.raycastTarget = false;
    return t;
}

Toggle& MenuWidgets::Switch(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position) {
    Image& box = Widgets::Box(name, parent, kWell, anchor, {64, 64}, position);
    box.shape = ImageShape::RoundedRectangle;
    box.cornerRadius = 14;
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    SceneObject& check = SceneObject::Create("Checkmark", &box.transform());
    // Ten units in from each side leaves a 44 unit tick in the 64 unit box.
    check.AddComponent<RectTransform>().Stretch(10, 10, 10, 10);
    Image& tick = Widgets::AddImage(check, ImageShape::Icon, kAccent);
    tick.icon = Icon::Check;
    tick.raycastTarget = false;
    toggle.graphic = &tick;
    toggle.targetGraphic = &box;
    // Set without notifying, so building the switch does not count as the player changing it.
    toggle.SetIsOnWithoutNotify(true);
    return toggle;
}

Slider& MenuWidgets::Dragger(const std::string& name, Transform& parent, float min, float max, Vector2 anchor,
                             Vector2 size, Vector2 position) {
    Image& track = Widgets::Box(name, parent, kWell, anchor, size, position);
    track.shape = ImageShape::RoundedRectangle;
    // Half the height rounds the ends into semicircles: a track 30 high gets a radius of 15.
    track.cornerRadius = size.y * 0.5f;
    Image& fill = Widgets::Fill("Fill", track.transform(), kAccent);
    fill.shape = ImageShape::RoundedRectangle;
    fill.cornerRadius = size.y * 0.5f;
    fill.raycastTarget = false;
    SceneObject& handle = SceneObject::Create("Handle", &track.transform());
    RectTransform& handleRect = handle.AddComponent<RectTransform>();
    // The knob is wider than the track is high: for a height of 30 it is 48 across and stands out
    // 9 above and below.
    handleRect.SetAnchor({0, 0.5f}, {size.y * 1.6f, size.y * 1.6f});
    Widgets::AddImage(handle, ImageShape::Circle, Color::white()).raycastTarget = false;
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.fillImage = &fill;
    slider.handleRect = &handleRect;
    slider.targetGraphic = &track;
    slider.wholeNumbers = true;
    slider.SetRange(min, max);
    return slider;
}

}  // namespace rp
