/*
 * Draws the incoming-call panel from plain shapes and returns the three pieces its owner needs:
 * the root to show and hide, and the two buttons. RingingPhone draws the picture on the left and
 * CallButton makes each round button. BuildPhoneCallPanel adds the texts between them, then puts
 * the ring sound and the CallRinger on the panel's root, so they are switched on and off with it.
 * No click handlers are attached here.
 */
#include "content/prefabs/PhoneScreen.h"

#include <string>

#include "content/prefabs/Widgets.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CallRinger.h"

namespace rp {

namespace {

using namespace PhoneScreenLayout;

// The halo's diameter, and the width the layout reserves for the phone.
constexpr float kPhone = 150.0f;
// Used on both sides of the halo: as the gap to the panel's edge and as the gap to the texts.
constexpr float kPhoneLeft = 40.0f;

const Color kPanel(0.08f, 0.09f, 0.12f, 0.92f);
const Color kAnswer(0.20f, 0.70f, 0.32f);
const Color kDecline(0.82f, 0.20f, 0.18f);
const Color kHalo(0.35f, 0.90f, 0.45f, 0.9f);
const Color kHandset(0.93f, 0.94f, 0.96f);
const Color kScreen(0.16f, 0.42f, 0.72f);
const Color kDim(0.70f, 0.72f, 0.76f);

/// A mobile phone drawn as a body, its screen and its speaker slot, inside a pulsing halo.
Image& RingingPhone(Transform& panel) {
    // Half the halo past the left gap, 40 + 75 = 115, on the panel's middle line. Halo and handset
    // share this point and so stay concentric.
    const Vector2 at{kPhoneLeft + kPhone * 0.5f, 0.0f};
    Image& halo = Widgets::Box("Halo", panel, kHalo, {0.0f, 0.5f}, {kPhone, kPhone}, at);
    halo.shape = ImageShape::Ring;
    halo.ringThickness = 10.0f;
    halo.raycastTarget = false;
    Image& body = Widgets::Box("Handset", panel, kHandset, {0.0f, 0.5f}, {58, 100}, at);
    body.shape = ImageShape::RoundedRectangle;
    body.cornerRadius = 12.0f;
    body.raycastTarget = false;
    Image& screen = Widgets::Box("Screen", body.transform(), kScreen, {0.5f, 0.5f}, {44, 66}, {0, 4});
    screen.raycastTarget = false;
    Image& slot = Widgets::Box("Speaker", body.transform(), kDim, {0.5f, 1.0f}, {18, 4}, {0, -8});
    slot.raycastTarget = false;
    // The halo alone is returned, because the ringer needs it after the picture is finished.
    return halo;
}

Button& CallButton(const std::string& name, Transform& panel, float x, const Color& color, Icon icon,
                   const std::string& caption) {
    // kButtonsFromBottom is the gap under the disc, so half a disc is added to reach its centre:
    // 40 + 60 = 100.
    Image& disc =
        Widgets::Box(name, panel, color, {0.5f, 0.0f}, {kButton, kButton}, {x, kButtonsFromBottom + kButton * 0.5f});
    disc.shape = ImageShape::Circle;
    // Touches on the transparent corners of the disc's square do not press the button.
    disc.alphaHitTestMinimumThreshold = 0.1f;
    SceneObject& glyph = SceneObject::Create("Icon", &disc.transform());
    glyph.AddComponent<RectTransform>().Stretch(32, 32, 32, 32);
    Image& image = Widgets::AddImage(glyph, ImageShape::Icon, Color::white());
    image.icon = icon;
    image.raycastTarget = false;
    Text& label = Widgets::Label("Caption", disc.transform(), caption, 28, {0.5f, 0.0f}, {200, 36}, {0, -22});
    label.color = kDim;
    label.raycastTarget = false;
    Button& button = disc.gameObject().AddComponent<Button>();
    button.targetGraphic = &disc;
    return button;
}

}  // namespace

PhoneCallPanel BuildPhoneCallPanel(Transform& hud) {
    Image& back = Widgets::Box("PhoneCallPanel", hud, kPanel, {0.5f, 1.0f}, {kWidth, kHeight}, {0, -kFromTop});
    // With the pivot on the top edge, kFromTop is the gap between the top of the screen and the
    // top of the panel.
    back.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    back.shape = ImageShape::RoundedRectangle;
    back.cornerRadius = 30.0f;
    Transform& panel = back.transform();

    Image& halo = RingingPhone(panel);
    // 40 + 150 + 40 = 230. The texts are then 720 - 230 - 30 = 460 wide, which keeps 30 free at
    // the right edge.
    const float textLeft = kPhoneLeft * 2 + kPhone;
    Text& incoming = Widgets::Label("Incoming", panel, "Incoming call", 30, {0.0f, 1.0f}, {kWidth - textLeft - 30, 44},
                                    {textLeft, -30});
    // Pivoted at its top-left corner, so the offset places that corner rather than the label's
    // middle.
    incoming.GetComponent<RectTransform>()->pivot = {0.0f, 1.0f};
    incoming.alignment = TextAnchor::MiddleLeft;
    incoming.color = kDim;
    Text& caller =
        Widgets::Label("Caller", panel, "Big Sal", 48, {0.0f, 1.0f}, {kWidth - textLeft - 30, 60}, {textLeft, -72});
    caller.GetComponent<RectTransform>()->pivot = {0.0f, 1.0f};
    caller.alignment = TextAnchor::MiddleLeft;
    caller.bold = true;

    // Half of 230 moves the pair from the panel's middle to the middle of the space right of the
    // phone: 360 + 115 = 475, halfway between 230 and 720. The buttons then sit at 40 and 190 from
    // the centre line, with 30 between the discs.
    const float buttonsCentre = textLeft * 0.5f;
    Button& decline =
        CallButton("DeclineCallButton", panel, buttonsCentre - kButtonApart * 0.5f, kDecline, Icon::Cross, "Decline");
    Button& answer =
        CallButton("AttendCallButton", panel, buttonsCentre + kButtonApart * 0.5f, kAnswer, Icon::Check, "Answer");

    SceneObject& root = back.gameObject();
    AudioSource& ring = root.AddComponent<AudioSource>();
    ring.loop = true;
    ring.playOnAwake = false;
    ring.volume = 0.8f;
    // With no audio service the source keeps no clip, and the panel is still built.
    if (AudioSystem* audio = Engine::Current().GetService<AudioSystem>())
        ring.clip = audio->clips().Get(ClipLibrary::kPhoneRing);
    CallRinger& ringer = root.AddComponent<CallRinger>();
    ringer.halo = &halo;
    ringer.haloColor = kHalo;
    // Hidden only once everything is in place; the owner of the returned panel switches it on.
    root.SetActive(false);
    return {&root, &answer, &decline};
}

}  // namespace rp
