/*
 * Lays the touch controls out as siblings on one canvas, each an image that catches the touches
 * plus the input component that reads them. Creation order matters, because later siblings lie
 * over earlier ones: the look area has to come first or it would swallow the touches meant for the
 * stick and the buttons. The knob and the icons are decoration and let touches through to the
 * image under them.
 */
#include "content/prefabs/OnScreenControls.h"

#include "content/prefabs/Widgets.h"
#include "platform/input/KeyCode.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/input/SwipeArea.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rp {

using Widgets::AddImage;
using Widgets::Place;

void BuildOnScreenControls(Transform& canvas) {
    // Look: everything not covered by another control turns the camera.
    SceneObject& look = SceneObject::Create("LookArea", &canvas);
    look.AddComponent<RectTransform>().Stretch();
    // Nothing is seen of this image; it is there to give the swipe area a surface to be touched
    // on.
    AddImage(look, ImageShape::Rectangle, Color::clear());
    look.AddComponent<SwipeArea>();

    SceneObject& stick = SceneObject::Create("Joystick", &canvas);
    Place(stick, {0, 0}, {300, 300}, {80, 80});
    AddImage(stick, ImageShape::Ring, Color::white().WithAlpha(0.5f)).ringThickness = 10;
    auto& joystick = stick.AddComponent<OnScreenJoystick>();
    SceneObject& knob = SceneObject::Create("Knob", &stick.transform());
    auto& knobRect = knob.AddComponent<RectTransform>();
    knobRect.SetAnchor({0.5f, 0.5f}, {120, 120});
    // The knob must not catch touches, since the joystick component sits on the ring around it.
    AddImage(knob, ImageShape::Circle, Color::white().WithAlpha(0.7f)).raycastTarget = false;
    joystick.knob = knobRect;

    // One row per button: the key it stands for, its glyph and its offset from the bottom-right
    // corner. Neighbours are 180 apart, which leaves 30 between discs of 150.
    struct Pad {
        const char* name;
        KeyCode key;
        rp::Icon icon;
        Vector2 offset;
    } pads[] = {
        {"JumpButton", KeyCode::Space, rp::Icon::ArrowUp, {-80, 80}},
        {"RunButton", KeyCode::LeftShift, rp::Icon::ArrowRight, {-260, 80}},
        {"FireButton", KeyCode::Mouse0, rp::Icon::Plus, {-80, 260}},
    };
    for (const Pad& p : pads) {
        SceneObject& o = SceneObject::Create(p.name, &canvas);
        Place(o, {1, 0}, {150, 150}, p.offset);
        Image& disc = AddImage(o, ImageShape::Circle, Color::white().WithAlpha(0.35f));
        // Round buttons: a touch in the square's corner belongs to whatever lies beneath.
        disc.alphaHitTestMinimumThreshold = 0.1f;
        o.AddComponent<OnScreenButton>(p.key);
        SceneObject& icon = SceneObject::Create("Icon", &o.transform());
        // An inset of 40 leaves the glyph 70 of the disc's 150.
        icon.AddComponent<RectTransform>().Stretch(40, 40, 40, 40);
        Image& glyph = AddImage(icon, ImageShape::Icon, Color::white());
        glyph.icon = p.icon;
        glyph.raycastTarget = false;
    }
}

}  // namespace rp
