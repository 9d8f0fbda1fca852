/*
 * Builds the message box and the revive screen on a canvas of their own, and gives the player's
 * controller the test for offering a revive. Both screens are made from the same box, title, body
 * and button helpers and share one shape: an active root carries the menu component, and a child
 * holds everything visible. Only that child is switched off at the end, so the menu itself stays
 * active while nothing of it is drawn.
 */
#include "content/prefabs/PopupScreens.h"

#include <string>

#include "content/prefabs/Widgets.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/math/Color.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/ThirdPersonController.h"
#include "ui/AdsService.h"
#include "ui/GenericPopup.h"
#include "ui/ReviveMenu.h"

namespace rp {

namespace {
// Canvas units at the 1920x1080 reference screen.
constexpr int kSortingOrder = 50;  // over the HUD (0), under the load cover (100)
// Two buttons and their gap take 340 + 60 + 340 = 740 of the 980 width, leaving 120 on each side.
constexpr Vector2 kBox{980, 560};
constexpr Vector2 kButton{340, 104};
constexpr float kButtonGap = 60;
constexpr float kButtonsFromBottom = 56;
// Sets the slider's range, its starting value and the first number of the countdown label, so the
// three agree.
constexpr float kReviveSeconds = 10;

const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.62f);
const Color kPanel(0.11f, 0.12f, 0.15f);
const Color kTitle(1.0f, 0.82f, 0.25f);
const Color kBody(0.92f, 0.93f, 0.95f);
const Color kMainButton(0.20f, 0.62f, 0.30f);
const Color kOtherButton(0.36f, 0.38f, 0.44f);
const Color kDieButton(0.72f, 0.20f, 0.18f);

/// The dimmed screen that takes every touch meant for the game behind the box, and the box.
Transform& ModalBox(const std::string& name, Transform& parent) {
    // Created before the box so that it lies behind it. The two are siblings, so hiding the screen
    // means switching off their shared parent.
    Widgets::Fill("Backdrop", parent, kBackdrop);
    Image& box = Widgets::Box(name, parent, kPanel, {0.5f, 0.5f}, kBox);
    box.shape = ImageShape::RoundedRectangle;
    box.cornerRadius = 28;
    return box.transform();
}

Text& Title(Transform& box, const std::string& text) {
    Text& title = Widgets::Label("Title", box, text, 60, {0.5f, 1.0f}, {kBox.x - 80, 96}, {0, -40});
    // With the pivot on the top edge, the offset is the gap from the box's top: the title covers
    // 40 to 136, clear of the body, which starts at 150.
    title.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    title.bold = true;
    title.color = kTitle;
    return title;
}

Text& Body(Transform& box, const std::string& text, float height) {
    // The tallest body in use, 250, ends 400 below the box's top. The buttons' upper edge is there
    // too: 560 - 56 - 104 = 400. A taller text would run into them.
    Text& body = Widgets::Label("Body", box, text, 42, {0.5f, 1.0f}, {kBox.x - 120, height}, {0, -150});
    body.GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    body.color = kBody;
    return body;
}

/// A button whose first child is its label, as the box expects.
Button& BoxButton(const std::string& name, Transform& box, float x, const Color& color, const std::string& text = "") {
    Image& face = Widgets::Box(name, box, color, {0.5f, 0.0f}, kButton, {x, kButtonsFromBottom});
    // The pivot on the lower edge makes kButtonsFromBottom the clear space beneath the button.
    face.GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 20;
    Text& label = Widgets::Label("Text", face.transform(), text, 44, {0.5f, 0.5f}, kButton);
    label.bold = true;
    label.wrap = false;
    // Touches on the caption pass through to the face, which is the button's target graphic.
    label.raycastTarget = false;
    Button& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

GenericPopup& MessageBox(Transform& canvas) {
    SceneObject& root = SceneObject::Create("GenericPopup", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    AudioSource& sound = root.AddComponent<AudioSource>();
    sound.playOnAwake = false;

    SceneObject& shown = SceneObject::Create("Popup", &root.transform());
    shown.AddComponent<RectTransform>().Stretch();
    Transform& box = ModalBox("Box", shown.transform());
    // Half a button plus half the gap: (340 + 60) / 2 = 200. Centred at -200 and 200, the pair's
    // inner edges lie at -30 and 30, which leaves the gap of 60.
    const float side = (kButton.x + kButtonGap) * 0.5f;

    // Added last, so Awake finds the audio source and the labels are in place.
    GenericPopup& popup = root.AddComponent<GenericPopup>();
    // The two fields differ only in the case of their first letter, and both point at the same
    // object.
    popup.popup = &shown;
    popup.Popup = &shown;
    popup.rect = box.gameObject().GetComponent<RectTransform>();
    popup.popupTitle_TMP = &Title(box, "");
    popup.bodyText_TMP = &Body(box, "", 250);
    // The single button covers -170 to 170 and so overlaps the pair below. It is meant for a box
    // with one answer, not to be shown beside them.
    popup.btn1 = &BoxButton("Button", box, 0, kMainButton);
    popup.btn2 = &BoxButton("FirstButton", box, -side, kOtherButton);
    popup.btn3 = &BoxButton("SecondButton", box, side, kMainButton);
    if (AudioSystem* audio = Engine::Current().GetService<AudioSystem>()) {
        popup.PopupInSound = audio->clips().Get(ClipLibrary::kPopupIn);
        popup.PopupOutSound = audio->clips().Get(ClipLibrary::kPopupOut);
    }
    shown.SetActive(false);
    return popup;
}

ReviveMenu& ReviveScreen(Transform& canvas) {
    SceneObject& root = SceneObject::Create("ReviveMenu", &canvas);
    root.AddComponent<RectTransform>().Stretch();
    SceneObject& panel = SceneObject::Create("RevivePanel", &root.transform());
    panel.AddComponent<RectTransform>().Stretch();
    Transform& box = ModalBox("Box", panel.transform());
    Title(box, "Knocked down");
    Body(box, "Watch a video to get back up where you fell", 110);

    // The bar is 740 wide and centred 40 left of the middle, so it ends at 330. The countdown, 120
    // wide and centred at 400, starts at 340, just clear of it.
    Slider& bar = Widgets::Bar("ReviveSlider", box, kTitle, {0.5f, 0.5f}, {kBox.x - 240, 30}, {-40, -20});
    bar.SetRange(0, kReviveSeconds);
    bar.SetValueWithoutNotify(kReviveSeconds);
    // The cast drops the decimals; std::to_string on the float would print 10.000000.
    Text& count = Widgets::Label("CountDown", box, std::to_string(static_cast<int>(kReviveSeconds)), 56, {0.5f, 0.5f},
                                 {120, 80}, {(kBox.x - 240) * 0.5f + 30, -20});
    count.bold = true;
    count.color = kTitle;

    const float side = (kButton.x + kButtonGap) * 0.5f;
    ReviveMenu& menu = root.AddComponent<ReviveMenu>();
    menu.panel = &panel;
    menu.reviveSlider = &bar;
    menu.countDownText = &count;
    Button& die = BoxButton("DieButton", box, -side, kDieButton, "Die");
    Button& revive = BoxButton("ReviveButton", box, side, kMainButton, "Revive");
    menu.buttons.DieButton = &die;
    menu.buttons.ReviveButton = &revive;
    panel.SetActive(false);
    return menu;
}
}  // namespace

PopupScreens BuildPopupScreens() {
    SceneObject& canvas = Widgets::Canvas("Popups Canvas", kSortingOrder);
    ReviveMenu& revive = ReviveScreen(canvas.transform());
    // The box draws over the revive screen: Revive opens it on top.
    GenericPopup& popup = MessageBox(canvas.transform());
    // These are plain pointers to components on the canvas just built, so they are good only as
    // long as that canvas exists.
    return {&popup, &revive};
}

void OfferRevive(ThirdPersonController& controller) {
    // The ads manager outlives every scene; a scene without a revive screen must still end play
    // on the fall instead of leaving the player down with nothing to press.
    controller.reviveOffer = [] {
        // The screen is looked up at each fall and nothing is captured, so the player may be built
        // before the popups. The null test has to come first, since the next one uses the pointer.
        ReviveMenu* screen = FindObjectOfType<ReviveMenu>();
        return screen && screen->isActiveAndEnabled() && RewardedAdReady();
    };
}

}  // namespace rp
