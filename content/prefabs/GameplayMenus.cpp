/*
 * Builds the menu canvas of a gameplay scene and connects it, with the HUD it is given, to the
 * components that show and hide their parts. BuildGameplayMenus first finds or adds widgets in the
 * HUD and hands their pointers to the fighting, shooting, on-foot and driving layouts, which a
 * UIManager then refers to. It then fills a MenusManager with the pause, death and checkpoint
 * panels, which start hidden. HUD widgets are looked up by name, once, so the HUD has to hold them
 * before the call. Button clicks go back to a Menu or the MenusManager through a Ref that is
 * tested on each click.
 */
#include "content/prefabs/GameplayMenus.h"

#include <string>

#include "content/prefabs/WeaponWheelPrefab.h"
#include "content/prefabs/VehicleControls.h"
#include "content/prefabs/Widgets.h"
#include "platform/input/KeyCode.h"
#include "platform/input/OnScreenButton.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/DrivingStateUI.h"
#include "ui/Fader.h"
#include "ui/FightingStateUI.h"
#include "ui/LocomotionCommonStateUI.h"
#include "ui/LookCapture.h"
#include "ui/Menu.h"
#include "ui/MenuKeys.h"
#include "ui/MenusManager.h"
#include "ui/PlayerUIStats.h"
#include "ui/ShootingStateUI.h"
#include "ui/UIManager.h"
#include "ui/WeaponKeys.h"

namespace rp {

namespace {

using Widgets::AddImage;
using Widgets::Place;

// The background of both the menu cards and the checkpoint card.
const Color kPanel(0.07f, 0.08f, 0.1f, 0.92f);
const Color kButton(0.2f, 0.48f, 0.9f);
const Color kDanger(0.78f, 0.16f, 0.14f);

// Takes a path from `parent` down, such as "Crosshair/Cross". Gives null when nothing has that
// name, and most callers store the result untested, so renaming a HUD widget leaves a null pointer
// here rather than a build error.
SceneObject* Child(SceneObject& parent, const std::string& path) {
    Transform* t = parent.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// A round on-screen button that holds `key` while pressed, with `icon` on it.
SceneObject& Pad(const char* name, Transform& canvas, Vector2 anchor, Vector2 offset, KeyCode key, Icon icon) {
    SceneObject& o = SceneObject::Create(name, &canvas);
    Place(o, anchor, {150, 150}, offset);
    Image& disc = AddImage(o, ImageShape::Circle, Color::white().WithAlpha(0.35f));
    disc.alphaHitTestMinimumThreshold = 0.1f;
    o.AddComponent<OnScreenButton>(key);
    SceneObject& glyph = SceneObject::Create("Icon", &o.transform());
    // 40 units in from each side leave the glyph 70 of the disc's 150.
    glyph.AddComponent<RectTransform>().Stretch(40, 40, 40, 40);
    Image& image = AddImage(glyph, ImageShape::Icon, Color::white());
    image.icon = icon;
    // The glyph lies over the disc, which has to get the press itself.
    image.raycastTarget = false;
    return o;
}

// The button and the dot are added to the HUD itself, while the component that refers to them goes
// on `layouts`.
FightingStateUI& FightingControls(SceneObject& hud, SceneObject& layouts) {
    FightingStateUI& fighting = layouts.AddComponent<FightingStateUI>();
    // Where the fire button stands: one thumb, one place, whatever the hands hold.
    fighting.PunchButton = &Pad("PunchButton", hud.transform(), {1, 0}, {-80, 260}, KeyCode::Mouse0, Icon::Fist);
    RectTransform& dot = Widgets::Panel("DotCroshair", hud.transform(), {0.5f, 0.5f}, {14, 14});
    AddImage(dot.gameObject(), ImageShape::Circle, Color::white().WithAlpha(0.85f)).raycastTarget = false;
    fighting.DotCroshair = &dot.gameObject();
    return fighting;
}

// The vehicle controls' own panel (pedals, steering, handbrake, get-out) is the driving layout.
DrivingStateUI& DrivingControls(SceneObject& hud, SceneObject& layouts) {
    DrivingStateUI& driving = layouts.AddComponent<DrivingStateUI>();
    driving.DrivingJoystick = Child(hud, std::string(kDrivingControlsName));
    return driving;
}

// The layouts hang under `owner`, not under the HUD, so switching the HUD off does not deactivate
// the components that control it.
void HudLayouts(SceneObject& hud, SceneObject& owner) {
    SceneObject& layouts = SceneObject::Create("HudLayouts", &owner.transform());
    ShootingStateUI& shooting = layouts.AddComponent<ShootingStateUI>();
    shooting.FireButton = Child(hud, "FireButton");
    // The ring, not its "Crosshair" holder: the holder carries the crosshair's controller and has
    // to stay active while the ring is hidden.
    shooting.Crosshair = Child(hud, "Crosshair/Cross");
    FightingStateUI& fighting = FightingControls(hud, layouts);
    LocomotionCommonStateUI& onFoot = layouts.AddComponent<LocomotionCommonStateUI>();
    onFoot.JumpButton = Child(hud, "JumpButton");
    onFoot.RunButton = Child(hud, "RunButton");
    onFoot.Joystick = Child(hud, "Joystick");
    onFoot.BackpackButton = Child(hud, "WeaponWheelButton");
    onFoot.shootingUI = &shooting;
    onFoot.fightingUI = &fighting;
    DrivingStateUI& driving = DrivingControls(hud, layouts);

    UIManager& manager = owner.AddComponent<UIManager>();
    manager.ControllsUI = &hud;
    manager.LocomotionUI = &onFoot;
    manager.DrivingUI = &driving;
}

// Under the cash counter: the fist, or the outline of the gun in the chosen slot.
void WeaponIcon(SceneObject& hud) {
    SceneObject* statsObject = Child(hud, "PlayerUIStats");
    PlayerUIStats* stats = statsObject ? statsObject->GetComponent<PlayerUIStats>() : nullptr;
    // The icons are reached through the stats' item list, so without that component none are
    // built.
    if (!stats) return;
    RectTransform& holder = Widgets::Panel("WeaponIcon", hud.transform(), {1, 1}, {190, 110}, {-36, -120});
    // With the pivot in the top right corner, the offset places that corner: 36 units in from the
    // right edge and 120 below the top.
    holder.pivot = {1, 1};
    Image& plate = AddImage(holder.gameObject(), ImageShape::RoundedRectangle, Color(0, 0, 0, 0.35f));
    plate.cornerRadius = 18;
    plate.raycastTarget = false;
    // Items are appended in section order, so an item's index in the list is its wheel section.
    // Section 0 is the fist and the only one shown at first; every other section gets the pistol
    // outline.
    for (int section = 0; section < kWeaponWheelSections; ++section) {
        SceneObject& item = SceneObject::Create("Item " + std::to_string(section), &holder.transform());
        // In the 190 by 110 plate the fist gets 90 by 98, close to square, and a gun the wider 162
        // by 98.
        item.AddComponent<RectTransform>().Stretch(section == 0 ? 50 : 14, 6, section == 0 ? 50 : 14, 6);
        Image& icon = AddImage(item, ImageShape::Icon, Color::white());
        icon.icon = section == 0 ? Icon::Fist : Icon::Pistol;
        icon.raycastTarget = false;
        item.SetActive(section == 0);
        stats->items.push_back(&item);
    }
}

// `position` is measured from the panel's centre. The label covers the whole face, so it lets
// presses through to it. The button comes back without a listener; the caller adds one.
Button& MenuButton(const char* name, Transform& panel, const char* caption, const Color& color, Vector2 position) {
    Image& face = Widgets::Box(name, panel, color, {0.5f, 0.5f}, {520, 110}, position);
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 24;
    Text& label = Widgets::Label("Label", face.transform(), caption, 48, {0.5f, 0.5f}, {520, 110});
    label.bold = true;
    label.raycastTarget = false;
    Button& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

// A full-screen menu: the game dimmed behind a card with a title and its buttons.
Menu& MenuScreen(const char* name, Transform& canvas, const char* title, const Color& titleColor) {
    Image& dim = Widgets::Fill(name, canvas, Color(0, 0, 0, 0.55f));
    Menu& menu = dim.gameObject().AddComponent<Menu>();
    // The dimmed backdrop is the panel and also carries the Menu component, so the two are active
    // or inactive together.
    menu.panel = &dim.gameObject();
    Image& card = Widgets::Box("Card", dim.transform(), kPanel, {0.5f, 0.5f}, {720, 560});
    card.shape = ImageShape::RoundedRectangle;
    card.cornerRadius = 32;
    Text& heading = Widgets::Label("Title", card.transform(), title, 84, {0.5f, 1.0f}, {680, 140}, {0, -100});
    heading.bold = true;
    heading.color = titleColor;
    heading.raycastTarget = false;
    dim.gameObject().SetActive(false);
    return menu;
}

// `action` is a member function of Menu. The listener keeps a Ref instead of the reference it was
// given, so a click does nothing once the Ref no longer yields a menu.
template <class Action>
void OnClick(Button& button, Menu& menu, Action action) {
    button.onClick.AddListener([target = Ref<Menu>(&menu), action] {
        if (Menu* m = target.get()) (m->*action)();
    });
}

// A menu of two buttons, the first the one keys and the pad start on.
SceneObject& TwoButtonMenu(const char* name, Transform& canvas, const char* title, const Color& titleColor,
                           const char* first, const Color& firstColor, void (Menu::*firstAction)()) {
    Menu& menu = MenuScreen(name, canvas, title, titleColor);
    // Not tested for null: it relies on MenuScreen naming its card "Card", so the two names must
    // change together.
    Transform& card = *menu.transform().Find("Card");
    std::string firstName = std::string(first) + "Button";
    // Heights from the card's centre: this button spans -45 to 65 and the one below -205 to -95,
    // which leaves 50 units between them and 75 to the card's lower edge at -280.
    Button& top = MenuButton(firstName.c_str(), card, first, firstColor, {0, 10});
    OnClick(top, menu, firstAction);
    Button& home = MenuButton("MainMenuButton", card, "Main Menu", Color(0.3f, 0.32f, 0.36f), {0, -150});
    OnClick(home, menu, &Menu::MainMenu);
    menu.gameObject().AddComponent<MenuKeys>().buttons = {&top, &home};
    return menu.gameObject();
}

SceneObject& PauseMenu(Transform& canvas) {
    return TwoButtonMenu("PauseMenu", canvas, "Paused", Color::white(), "Resume", kButton, &Menu::ResumeGame);
}

SceneObject& DeathMenu(Transform& canvas) {
    return TwoButtonMenu("PlayerDeathMenu", canvas, "You Died", Color(0.95f, 0.3f, 0.25f), "Restart", kDanger,
                         &Menu::RestartGame);
}

// Unlike the other two this is a bare card with no Menu, no dimming and no MenuKeys. Its one
// button calls the manager directly, which is why the manager is passed in.
SceneObject& CheckpointPanel(Transform& canvas, MenusManager& menus) {
    Image& card = Widgets::Box("CheckpointCompleteMenu", canvas, kPanel, {0.5f, 0.5f}, {720, 420});
    card.shape = ImageShape::RoundedRectangle;
    card.cornerRadius = 32;
    Text& heading =
        Widgets::Label("Title", card.transform(), "Checkpoint Complete", 64, {0.5f, 1.0f}, {680, 120}, {0, -90});
    heading.bold = true;
    heading.color = Color(0.45f, 0.95f, 0.35f);
    heading.raycastTarget = false;
    Button& collect = MenuButton("CollectButton", card.transform(), "Collect", kButton, {0, -70});
    collect.onClick.AddListener([target = Ref<MenusManager>(&menus)] {
        if (MenusManager* m = target.get()) m->CollectCheckpointReward();
    });
    card.gameObject().SetActive(false);
    return card.gameObject();
}

// The function given to the prefab fills in a bare root object. It captures nothing, so the prefab
// can outlive this call. The banner's 700 by 120 matches the "HeadShots" panel set as its parent.
Prefab HeadShotBanner() {
    return Prefab{"HeadShot", [](SceneObject& root) {
                      RectTransform& rect = root.AddComponent<RectTransform>();
                      rect.SetAnchor({0.5f, 0.5f}, {700, 120});
                      Text& label = root.AddComponent<Text>();
                      label.SetText("HEADSHOT!");
                      label.fontSize = 88;
                      label.bold = true;
                      label.color = Color(1.0f, 0.82f, 0.2f);
                      label.raycastTarget = false;
                  }};
}

}  // namespace

void BuildGameplayMenus(SceneObject& hud, SceneObject& fadeCover) {
    SceneObject& canvas = Widgets::Canvas("Menus", 50);
    HudLayouts(hud, canvas);
    WeaponIcon(hud);

    // Added before the panels, since CheckpointPanel needs the manager for its button.
    MenusManager& menus = canvas.AddComponent<MenusManager>();
    menus.controllsUI = &hud;
    menus.weaponWheel = Child(hud, WeaponKeys::kWeaponWheelName);
    menus.headshotUIParent = &Widgets::Panel("HeadShots", canvas.transform(), {0.5f, 0.78f}, {700, 120}).gameObject();
    menus.headShotUI = HeadShotBanner();
    menus.checkpointCompleteMenu = &CheckpointPanel(canvas.transform(), menus);
    menus.PauseMenu = &PauseMenu(canvas.transform());
    menus.PlayerDeathMenu = &DeathMenu(canvas.transform());

    LookCapture& look = canvas.AddComponent<LookCapture>();
    look.controls = &hud;
    // Copies the two pointers as they are now, so it has to follow their assignment above.
    look.pointerPanels = {menus.weaponWheel, menus.checkpointCompleteMenu};

    // The fader goes on the cover's parent, so it does not depend on the cover itself being
    // active. A cover without a parent gets no fader.
    if (Transform* coverCanvas = fadeCover.transform().parent()) {
        Fader& fader = coverCanvas->gameObject().AddComponent<Fader>();
        fader.fadeImage = fadeCover.GetComponent<Image>();
    }
}

}  // namespace rp
