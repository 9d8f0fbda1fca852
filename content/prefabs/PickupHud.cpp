/*
 * Builds the cash counter, the pick and weapon wheel buttons and the components behind them. The
 * widgets come first, because the components are handed pointers to them: PlayerUIStats gets the
 * label and PickingSystem the pick button. WeaponKeys is pointed at that same PickingSystem, and
 * the wheel button calls into WeaponKeys.
 */
#include "content/prefabs/PickupHud.h"

#include "content/prefabs/Widgets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PickingSystem.h"
#include "ui/PlayerUIStats.h"
#include "ui/WeaponKeys.h"

namespace rp {

namespace {

// Canvas units at the reference resolution; the buttons sit left of jump and fire.
constexpr float kMargin = 36.0f;
constexpr float kButton = 150.0f;

// The disc takes the touches and is the button's target graphic, while the glyph above it lets
// them through. Offsets run from the bottom-right corner, so a negative x moves left.
Button& RoundButton(const char* name, Transform& canvas, Vector2 offset, Icon icon) {
    SceneObject& o = SceneObject::Create(name, &canvas);
    Widgets::Place(o, {1, 0}, {kButton, kButton}, offset);
    Image& disc = Widgets::AddImage(o, ImageShape::Circle, Color::white().WithAlpha(0.35f));
    disc.alphaHitTestMinimumThreshold = 0.1f;
    SceneObject& glyph = SceneObject::Create("Icon", &o.transform());
    glyph.AddComponent<RectTransform>().Stretch(40, 40, 40, 40);
    Image& image = Widgets::AddImage(glyph, ImageShape::Icon, Color::white());
    image.icon = icon;
    image.raycastTarget = false;
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = &disc;
    return button;
}

}  // namespace

void BuildPickupHud(Transform& canvas) {
    Text& cash = Widgets::Label("CashText", canvas, "", 54, {1, 1}, {420, 70}, {-kMargin, -kMargin});
    // Pivoted at its top-right corner, so the margin of 36 is measured from the label's corner to
    // the screen's, and right-aligned amounts grow to the left.
    cash.GetComponent<RectTransform>()->pivot = {1, 1};
    cash.alignment = TextAnchor::MiddleRight;
    cash.bold = true;
    cash.color = Color(0.45f, 0.95f, 0.35f);
    cash.raycastTarget = false;
    SceneObject& stats = SceneObject::Create("PlayerUIStats", &canvas);
    PlayerUIStats& counter = stats.AddComponent<PlayerUIStats>();
    counter.cashText = &cash;

    // Together with the wheel button this extends the grid of the on-screen controls: 180 left of
    // fire at -80, 260, and 180 left of sprint at -260, 80.
    Button& pick = RoundButton("PickItemButton", canvas, {-260, 260}, Icon::Check);
    // Starts hidden; the picking system holds the button from here on.
    pick.gameObject().SetActive(false);
    Button& wheel = RoundButton("WeaponWheelButton", canvas, {-440, 80}, Icon::Play);

    SceneObject& controls = SceneObject::Create("PickingSystem", &canvas);
    PickingSystem& picking = controls.AddComponent<PickingSystem>();
    picking.pickItemButton = &pick;
    WeaponKeys& keys = controls.AddComponent<WeaponKeys>();
    keys.picking = &picking;
    // The button and the weapon keys are on different objects, so the listener keeps a checked
    // reference: if the keys are destroyed first, a press does nothing.
    wheel.onClick.AddListener([target = Ref<WeaponKeys>(&keys)] {
        if (target) target->ToggleWeaponWheel();
    });
}

}  // namespace rp
