/*
 * Builds the story mode's level list as one sleeping panel: backdrop, title, a grid of numbered
 * tiles and a Back button. Each tile is a button with a lock drawn over it, and its
 * LevelBtnController is given the level number and that lock. All buttons also go into the panel's
 * MenuKeys in the order they are made, levels first and Back last. The caller gets the inactive
 * panel and has to activate it to show the list.
 */
#include "content/prefabs/LevelSelect.h"

#include <fmt/format.h>

#include "content/prefabs/Widgets.h"
#include "missions/LevelBtnController.h"
#include "missions/LevelController.h"
#include "missions/check_prefb.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MenuKeys.h"

namespace rp {

namespace {
// Canvas units at the 1920x1080 reference screen.
constexpr int kColumns = 5;
// Five tiles and four gaps take 5 * 300 + 4 * 40 = 1660 of the 1920 width; two rows take 550 of
// the grid's 600 height.
constexpr Vector2 kTile{300, 250};
constexpr Vector2 kGap{40, 50};
constexpr Vector2 kBack{260, 96};
// Opaque: the mode select stays up under the list.
const Color kBackdrop(0.06f, 0.07f, 0.10f);
const Color kTileFace(0.16f, 0.36f, 0.58f);
// Translucent, so the level number still shows through the lock.
const Color kLock(0.03f, 0.03f, 0.05f, 0.78f);
const Color kGold(1.0f, 0.82f, 0.25f);
const Color kMuted(0.78f, 0.80f, 0.84f);
const Color kBackFace(0.36f, 0.38f, 0.44f);

// Turns a plain box into a labelled button. The label takes its size from the face, so the face
// must have its final size before this call.
Button& Face(Image& face, const std::string& text, float fontSize) {
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 24;
    Text& label = Widgets::Label("Text", face.transform(), text, fontSize, {0.5f, 0.5f},
                                 face.GetComponent<RectTransform>()->sizeDelta);
    label.bold = true;
    label.wrap = false;
    Button& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    return button;
}

// `levelNo` counts from zero; only the object's name and the printed number add one.
Button& LevelButton(Transform& grid, int levelNo) {
    const int column = levelNo % kColumns;
    const int row = levelNo / kColumns;
    // Offsets from the grid's centre, with steps of 340 across and 300 down. Level 0 lands at
    // (-680, 150); level 7 is column 2, row 1, at (0, -150). The 0.5 centres exactly two rows, so
    // more than ten levels would need a new layout.
    const Vector2 at{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * (kTile.x + kGap.x),
                     (0.5f - static_cast<float>(row)) * (kTile.y + kGap.y)};
    Image& face = Widgets::Box(fmt::format("Level {}", levelNo + 1), grid, kTileFace, {0.5f, 0.5f}, kTile, at);
    Button& button = Face(face, std::to_string(levelNo + 1), 110);
    Widgets::Label("Caption", face.transform(), "LEVEL", 34, {0.5f, 1.0f}, {kTile.x, 50}, {0, -34}).color = kMuted;

    // The lock covers the whole tile and lets the press through to the button under it.
    Image& lock = Widgets::Box("Lock", face.transform(), kLock, {0.5f, 0.5f}, kTile);
    lock.shape = ImageShape::RoundedRectangle;
    lock.cornerRadius = 24;
    lock.raycastTarget = false;
    // The video sign in the corner: an advertisement opens it.
    Image& play = Widgets::Box("AdIcon", lock.transform(), kGold, {1.0f, 1.0f}, {52, 52}, {-24, -24});
    // With the pivot on the same corner as the anchor, the offset of -24 is the gap between the
    // icon's corner and the tile's.
    play.GetComponent<RectTransform>()->pivot = {1.0f, 1.0f};
    play.shape = ImageShape::Icon;
    play.icon = Icon::Play;
    play.raycastTarget = false;
    Text& locked = Widgets::Label("Locked", lock.transform(), "LOCKED", 36, {0.5f, 0.0f}, {kTile.x, 50}, {0, 30});
    locked.bold = true;
    locked.color = kGold;

    // The analytics label comes first, so the level's own handler finds it stored.
    const std::string label = check_prefb::LevelName(levelNo);
    // The label is captured by value because the local string is gone by the time of a press.
    button.onClick.AddListener([label] { check_prefb::onclickeLevel_select(label); });
    LevelBtnController& level = face.gameObject().AddComponent<LevelBtnController>();
    level.levelNo = levelNo;
    level.image_off = &lock.gameObject();
    return button;
}
}  // namespace

SceneObject& BuildLevelSelect(Transform& canvas, const MenuLinks& links) {
    RectTransform& root = Widgets::Panel("LevelSelect", canvas, {0.5f, 0.5f}, {1920, 1080});
    SceneObject& panel = root.gameObject();
    // Built asleep: each button reads whether its level is open when the list first opens.
    panel.SetActive(false);
    Widgets::Fill("Backdrop", panel.transform(), kBackdrop);
    Text& title = Widgets::Label("Title", panel.transform(), "STORY MODE", 84, {0.5f, 1.0f}, {1400, 120}, {0, -170});
    title.bold = true;
    title.color = kGold;
    Widgets::Label("Hint", panel.transform(), "Finish a level to open the next one.", 38, {0.5f, 1.0f}, {1400, 60},
                   {0, -255})
        .color = kMuted;

    RectTransform& grid = Widgets::Panel("Levels", panel.transform(), {0.5f, 0.5f}, {1920, 600}, {0, -60});
    MenuKeys& keys = panel.AddComponent<MenuKeys>();
    for (int n = 0; n < kStoryLevelCount; ++n) keys.buttons.emplace_back(&LevelButton(grid.transform(), n));

    Image& backFace = Widgets::Box("BackButton", panel.transform(), kBackFace, {0.0f, 0.0f}, kBack, {60, 60});
    backFace.GetComponent<RectTransform>()->pivot = {0.0f, 0.0f};
    Button& back = Face(backFace, "Back", 44);
    // Copied out of `links`, which need not outlive this call, while the listener runs much later.
    // The menu may be null; Back then just closes the list.
    SceneObject* modeMenu = links.modeMenu;
    back.onClick.AddListener([&panel, modeMenu] {
        panel.SetActive(false);
        if (modeMenu) modeMenu->SetActive(true);
    });
    // Added after the levels, so Back is the last entry for the keys.
    keys.buttons.emplace_back(&back);
    return panel;
}

}  // namespace rp
