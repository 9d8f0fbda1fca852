/*
 * Lays the touch controls of driving over a canvas, each an image with an on-screen button bound
 * to a key. The get-in and righting buttons are handed to the VehicleHud by pointer, while the
 * driving pads hang together on a full-screen panel known by its name. Both buttons and the panel
 * start hidden.
 */
#include "content/prefabs/VehicleControls.h"

#include <string>

#include "content/prefabs/Widgets.h"
#include "platform/input/KeyCode.h"
#include "platform/input/OnScreenButton.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/VehicleHud.h"

namespace rp {

namespace {

// The anchor is a fraction of the parent, (0, 0) being the bottom left and (1, 1) the top right.
// Offsets lead inward from there, so they are negative at the right and top edges.
struct Pad {
    const char* name;
    KeyCode key;
    rp::Icon icon;
    Vector2 anchor;
    Vector2 size;
    Vector2 offset;
};

SceneObject& Button(const Pad& p, Transform& parent) {
    SceneObject& o = SceneObject::Create(p.name, &parent);
    Widgets::Place(o, p.anchor, p.size, p.offset);
    Image& disc = Widgets::AddImage(o, ImageShape::RoundedRectangle, Color::white().WithAlpha(0.35f));
    // Keeps the empty corners outside the rounded shape from taking touches; the threshold stays
    // below the disc's own alpha of 0.35.
    disc.alphaHitTestMinimumThreshold = 0.1f;
    o.AddComponent<OnScreenButton>(p.key);
    SceneObject& icon = SceneObject::Create("Icon", &o.transform());
    // The inset is the same on all sides, so a 150 by 240 pedal leaves 90 by 180 for its glyph.
    icon.AddComponent<RectTransform>().Stretch(30, 30, 30, 30);
    Image& glyph = Widgets::AddImage(icon, ImageShape::Icon, Color::white());
    glyph.icon = p.icon;
    // The glyph lies over the disc and must let touches through to it, since the disc's object
    // holds the on-screen button.
    glyph.raycastTarget = false;
    return o;
}

}  // namespace

void BuildVehicleControls(Transform& canvas) {
    VehicleHud& hud = canvas.gameObject().AddComponent<VehicleHud>();

    SceneObject& getIn =
        Button({"GetInButton", KeyCode::F, rp::Icon::ArrowUp, {1, 0}, {150, 150}, {-260, 260}}, canvas);
    getIn.SetActive(false);
    hud.getInButton = &getIn;

    // Offered at the top of the screen, clear of the pedals, while the player's car lies tipped over.
    SceneObject& right =
        Button({"RightCarButton", KeyCode::R, rp::Icon::ArrowUp, {0.5f, 1}, {150, 150}, {0, -200}}, canvas);
    Text& hint =
        Widgets::Label("Hint", right.transform(), "Back on its wheels (R)", 30, {0.5f, 0}, {420, 50}, {0, -40});
    // The label is 420 wide against the button's 150, so it would otherwise take touches well to
    // either side of it.
    hint.raycastTarget = false;
    right.SetActive(false);
    hud.rightCarButton = &right;

    SceneObject& panel = SceneObject::Create(std::string(kDrivingControlsName), &canvas);
    panel.AddComponent<RectTransform>().Stretch();
    const Pad pads[] = {
        {"SteerLeft", KeyCode::LeftArrow, rp::Icon::ArrowLeft, {0, 0}, {170, 170}, {80, 80}},
        {"SteerRight", KeyCode::RightArrow, rp::Icon::ArrowRight, {0, 0}, {170, 170}, {280, 80}},
        {"Accelerator", KeyCode::UpArrow, rp::Icon::ArrowUp, {1, 0}, {150, 240}, {-80, 80}},
        {"BrakePedal", KeyCode::DownArrow, rp::Icon::ArrowDown, {1, 0}, {150, 170}, {-260, 80}},
        {"Handbrake", KeyCode::Space, rp::Icon::Pause, {1, 0}, {150, 120}, {-260, 290}},
        {"GetOutButton", KeyCode::G, rp::Icon::Cross, {1, 1}, {130, 130}, {-80, -260}},
    };
    // The pads stay active themselves and are hidden through the panel, so showing the panel
    // brings them all back at once.
    for (const Pad& p : pads) Button(p, panel.transform());
    panel.SetActive(false);
}

}  // namespace rp
