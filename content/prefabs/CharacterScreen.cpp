/*
 * Builds the menu where a character is looked at, picked or unlocked, and wires its parts
 * together. The selection gets its own character list first, because the cards made at the end
 * keep addresses into it. In between, a 3D stand with one figure per character is built far below
 * the world, and its camera draws into a texture that the menu shows as an image. Cards, figures
 * and animators are matched by index, so they have to follow one character order. The panel and
 * the stand are separate scene objects, and both start inactive.
 */
#include "content/prefabs/CharacterScreen.h"

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/prefabs/CharacterModel.h"
#include "content/prefabs/Widgets.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CharacterBuyMenu.h"
#include "ui/CharacterPreview.h"
#include "ui/CharacterSelection.h"
#include "ui/CharacterSelectionFrame.h"
#include "ui/StatSlider.h"
#include "ui/StoredCashLabel.h"

namespace rp {

namespace {

// Canvas units of the 1920x1080 reference screen, from the screen's centre unless said.
constexpr Vector2 kPreviewSize{520, 600};
constexpr Vector2 kPreviewAt{-450, 100};
constexpr Vector2 kInfoSize{760, 380};
constexpr Vector2 kInfoAt{430, 250};
// The buy panel and the Select button are both centred here, so they overlap whenever both are
// active.
constexpr Vector2 kActionsAt{430, -70};
constexpr Vector2 kCard{230, 190};
constexpr float kCardGap = 40;
constexpr float kStatBarsMax = 100;  // the character list's stats run 0 to 100

// Far below any scene's ground and beyond every other camera's far plane.
constexpr Vector3 kStagePosition{0.0f, -5000.0f, 0.0f};
// Texture pixels per canvas unit. At 1 the 520 by 600 view gets a 520 by 600 picture; 2 would give
// 1040 by 1200, sharper but with four times the pixels to draw.
constexpr float kPreviewPixelsPerUnit = 1.0f;

const Color kBackground(0.075f, 0.085f, 0.11f);
const Color kPanel(0.12f, 0.13f, 0.17f, 0.94f);
const Color kSpot(0.32f, 0.42f, 0.62f, 0.28f);
const Color kGold(1.0f, 0.82f, 0.25f);
const Color kText(0.92f, 0.93f, 0.95f);
const Color kMuted(0.62f, 0.65f, 0.72f);
const Color kGo(0.20f, 0.62f, 0.30f);
const Color kAd(0.90f, 0.50f, 0.12f);
const Color kBack(0.30f, 0.32f, 0.38f);
const Color kStamina(0.30f, 0.78f, 0.42f);
const Color kGunSkill(0.95f, 0.62f, 0.18f);
const Color kFightSkill(0.90f, 0.30f, 0.28f);

// Wrapping is off, so a long text stays on one line instead of breaking into a second that the box
// has no height for.
Text& Label(const std::string& name, Transform& parent, const std::string& text, float size, Vector2 anchor,
            Vector2 box, Vector2 at, const Color& color, bool bold = false) {
    Text& label = Widgets::Label(name, parent, text, size, anchor, box, at);
    label.color = color;
    label.bold = bold;
    label.wrap = false;
    return label;
}

// The image is the button's face and the parent of its text. The font follows the height: a button
// 100 units high gets 42 unit text. A caller that has to change the text later passes `labelOut`;
// null means it is not needed.
Button& FaceButton(const std::string& name, Transform& parent, const std::string& text, const Color& color,
                   Vector2 anchor, Vector2 size, Vector2 at, Text** labelOut = nullptr) {
    Image& face = Widgets::Box(name, parent, color, anchor, size, at);
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 22;
    Text& label = Label("Text", face.transform(), text, size.y * 0.42f, {0.5f, 0.5f}, size, {}, Color::white(), true);
    Button& button = face.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    if (labelOut) *labelOut = &label;
    return button;
}

/// A stat's row: its name, the bar and the number.
StatSlider& StatRow(const std::string& name, Transform& panel, const std::string& title, const Color& color, float y) {
    // Offsets are from the panel's top centre. With centred pivots the title spans -350 to -130,
    // the bar -120 to 240 and the number 260 to 360, so the three stay apart and inside the
    // panel's -380 to 380. Widening one means moving its neighbours.
    Label(name + "Title", panel, title, 38, {0.5f, 1.0f}, {220, 60}, {-240, y}, kMuted).alignment =
        TextAnchor::MiddleLeft;
    Slider& bar = Widgets::Bar(name, panel, color, {0.5f, 1.0f}, {360, 30}, {60, y});
    // The range goes in before the value, so the value is measured against 0 to 100, and the start
    // value is set without telling listeners, as nothing has been chosen yet.
    bar.SetRange(0, kStatBarsMax);
    bar.SetValueWithoutNotify(0);
    Text& number = Label(name + "Value", panel, "0", 40, {0.5f, 1.0f}, {100, 60}, {310, y}, kText, true);
    StatSlider& stat = bar.gameObject().AddComponent<StatSlider>();
    stat.Slider = &bar;
    stat.Text = &number;
    return stat;
}

/// A simple figure in the character's colours, so each card reads at a glance.
void Portrait(Transform& card, const CharacterData& c) {
    // Offsets are from the card's bottom edge. The body covers 52 to 112 and the head 115 to 173,
    // which leaves the strip below 52 for the name.
    Image& body = Widgets::Box("Body", card, c.colors.shirt, {0.5f, 0.0f}, {96, 60}, {0, 82});
    body.shape = ImageShape::RoundedRectangle;
    body.cornerRadius = 30;
    // The figure's parts ignore the pointer, so a press on them lands on the card's face behind.
    body.raycastTarget = false;
    Image& head = Widgets::Box("Head", card, c.colors.skin, {0.5f, 0.0f}, {58, 58}, {0, 144});
    head.shape = ImageShape::Circle;
    head.raycastTarget = false;
    // Made after the head so that it is drawn over it: the hair covers 155 to 177 and the head
    // ends at 173, so it caps the top.
    Image& hair = Widgets::Box("Hair", card, c.colors.hair, {0.5f, 0.0f}, {60, 22}, {0, 166});
    hair.shape = ImageShape::RoundedRectangle;
    hair.cornerRadius = 11;
    hair.raycastTarget = false;
}

// The frame keeps the address of `c`, so the character must live in a list that outlasts the card
// and is not resized afterwards. That is why the parameter is the selection's own element and not
// a temporary.
CharacterSelectionFrame& Card(Transform& row, CharacterData& c, float x) {
    Image& face = Widgets::Box("Card " + c.CharacterName, row, kPanel, {0.5f, 0.5f}, kCard, {x, 0});
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 24;
    Portrait(face.transform(), c);
    // With the pivot on the bottom edge, the offset of 8 is the gap under the name. Its box then
    // takes 8 to 52, ending where the portrait's body begins.
    Label("Name", face.transform(), c.CharacterName, 34, {0.5f, 0.0f}, {kCard.x - 20, 44}, {0, 8}, kText, true)
        .GetComponent<RectTransform>()
        ->pivot = {0.5f, 0.0f};
    CharacterSelectionFrame& frame = face.gameObject().AddComponent<CharacterSelectionFrame>();
    frame.characterData = &c;
    return frame;
}

// What the screen needs from the finished stand. The picture is shared because the camera draws
// into it and the menu's image shows it; `animators` holds one entry per character, in list order.
struct Stage {
    SceneObject* root = nullptr;
    SceneObject* stand = nullptr;
    std::shared_ptr<RenderTexture> picture;
    std::vector<Animator*> animators;
};

/// The turning stand with one figure per character, lit by its own sun and filmed by a camera
/// that draws into a picture for the screen.
Stage BuildStage(const std::vector<CharacterData>& characters) {
    Stage stage;
    // A root of its own, not a child of the menu panel: canvas layout does not touch it, and it
    // has to be switched on and off separately from the panel.
    SceneObject& root = SceneObject::Create("CharacterStand");
    // Switched off before anything is added, so the light and the camera do no work until the
    // stand is shown.
    root.SetActive(false);
    root.transform().SetPosition(kStagePosition);
    stage.root = &root;

    SceneObject& sun = SceneObject::Create("StandLight", &root.transform());
    sun.transform().SetEulerAngles({40.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>().shadows = false;

    SceneObject& plinth = SceneObject::Create("Plinth", &root.transform());
    // Taking the cylinder as one unit high, a height of 0.12 centred at 0.06 rests on the stand's
    // zero and ends at 0.12, the height where the turntable and its figures start. Change these
    // numbers together.
    plinth.transform().SetLocalPosition({0.0f, 0.06f, 0.0f});
    plinth.transform().SetLocalScale({1.5f, 0.12f, 1.5f});
    plinth.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color(0.22f, 0.24f, 0.3f));
    SceneObject& rim = SceneObject::Create("Rim", &root.transform());
    rim.transform().SetLocalPosition({0.0f, 0.03f, 0.0f});
    rim.transform().SetLocalScale({1.62f, 0.06f, 1.62f});
    rim.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, kGold);

    // The figures hang under a node of their own, so turning it leaves the plinth, the light and
    // the camera still.
    SceneObject& turning = SceneObject::Create("Turntable", &root.transform());
    turning.transform().SetLocalPosition({0.0f, 0.12f, 0.0f});
    stage.stand = &turning;
    for (const CharacterData& c : characters) {
        SceneObject& figure = SceneObject::Create("Figure " + c.CharacterName, &turning.transform());
        figure.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        stage.animators.push_back(&CharacterModel::BuildFigure(figure, c));
        // All figures share the turntable's centre, so each starts hidden; two active at once
        // would stand inside each other.
        figure.SetActive(false);
    }

    // The picture takes its size from the view that shows it, so the two keep the same proportions
    // and the figure is not stretched.
    stage.picture = std::make_shared<RenderTexture>(static_cast<int>(kPreviewSize.x * kPreviewPixelsPerUnit),
                                                    static_cast<int>(kPreviewSize.y * kPreviewPixelsPerUnit));
    SceneObject& eye = SceneObject::Create("StandCamera", &root.transform());
    eye.transform().SetLocalPosition({0.0f, 1.5f, 6.0f});
    // From 1.5 up and 6 away, a downward tilt of 5.5 degrees meets the turntable's axis at about
    // 0.92 (1.5 - 6 * tan 5.5), around the middle of a standing figure.
    eye.transform().SetLocalEulerAngles({5.5f, 180.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.fieldOfView = 27.0f;
    camera.nearClipPlane = 0.1f;
    // Enough to reach past the plinth 6 units away, while the scene thousands of units above stays
    // out of the picture.
    camera.farClipPlane = 20.0f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.targetTexture = stage.picture;
    return stage;
}

}  // namespace

SceneObject& BuildCharacterScreen(Transform& canvas, const GameContent& content, const MenuLinks& links) {
    SceneObject& panel = Widgets::Panel("CharacterMenu", canvas, {0.5f, 0.5f}, {1920, 1080}).gameObject();
    // Stretching makes the panel follow the real canvas, so the corner buttons keep to the corners
    // on screens of another shape than 1920 by 1080.
    panel.GetComponent<RectTransform>()->Stretch();
    // Built asleep: the screen loads the unlocks the first time it opens, with its lists filled.
    panel.SetActive(false);
    Transform& screen = panel.transform();
    // Added first, so that it is drawn behind the rest of the screen.
    Widgets::Fill("Background", screen, kBackground);

    CharacterSelection& selection = panel.AddComponent<CharacterSelection>();
    // Filled before the cards are built, since each card points at an element of this list.
    // Assigning or growing it later would leave those pointers dangling.
    selection.charactersData = content.characters;
    selection.playerInventory.CharactersData = content.characters;
    selection.mainMenu = links.mainMenu;
    selection.modeSelectionMenu = links.modeMenu;

    // Over the stand, clear of the banner the top centre keeps for advertisements.
    Label("Title", screen, "CHOOSE YOUR CHARACTER", 48, {0.5f, 1.0f}, {720, 70}, {kPreviewAt.x, -150}, kGold, true);
    Button& back = FaceButton("BackButton", screen, "Back", kBack, {0.0f, 1.0f}, {220, 96}, {160, -60});
    // The reference stays good for as long as the button can be pressed: the selection sits on the
    // panel that is the button's ancestor.
    back.onClick.AddListener([&selection] { selection.OnBackButton(); });
    Image& cashPlate = Widgets::Box("CashPlate", screen, kPanel, {1.0f, 1.0f}, {280, 90}, {-180, -60});
    cashPlate.shape = ImageShape::RoundedRectangle;
    cashPlate.cornerRadius = 45;
    StoredCashLabel& cash = cashPlate.gameObject().AddComponent<StoredCashLabel>();
    cash.label = &Label("Cash", cashPlate.transform(), "$0", 46, {0.5f, 0.5f}, {260, 80}, {}, kGold, true);

    // The stand's picture over a soft pool of light.
    Image& spot = Widgets::Box("Spotlight", screen, kSpot, {0.5f, 0.5f}, {520, 520}, {kPreviewAt.x, kPreviewAt.y - 10});
    spot.shape = ImageShape::Circle;
    spot.raycastTarget = false;
    Stage stage = BuildStage(content.characters);
    RectTransform& view = Widgets::Panel("CharacterPreview", screen, {0.5f, 0.5f}, kPreviewSize, kPreviewAt);
    view.gameObject().AddComponent<RawImage>().texture = stage.picture;

    Image& info = Widgets::Box("InfoPanel", screen, kPanel, {0.5f, 0.5f}, kInfoSize, kInfoAt);
    info.shape = ImageShape::RoundedRectangle;
    info.cornerRadius = 28;
    // Left empty here and handed to the preview below as its name text.
    Text& name = Label("CharacterName", info.transform(), "", 64, {0.5f, 1.0f}, {kInfoSize.x - 60, 90}, {0, -70},
                       Color::white(), true);
    // The rows are 80 apart. The last one, centred at -330 with boxes 60 high, ends at -360, 20
    // above the bottom of the 380 high panel; a fourth row would need a taller panel.
    selection.CharacterStatsUI.staminaStat = &StatRow("Stamina", info.transform(), "Stamina", kStamina, -170);
    selection.CharacterStatsUI.gunSkillStat = &StatRow("GunSkill", info.transform(), "Gun skill", kGunSkill, -250);
    selection.CharacterStatsUI.fightSkillStat = &StatRow("FightSkill", info.transform(), "Fighting", kFightSkill, -330);

    CharacterPreview& preview = panel.AddComponent<CharacterPreview>();
    preview.selection = &selection;
    preview.stage = stage.root;
    preview.stand = stage.stand;
    preview.nameText = &name;
    // Taken from the animators, so the figures keep the order of the character list.
    for (Animator* a : stage.animators) preview.figures.emplace_back(&a->gameObject());

    // For a locked character: the price, and the two ways to unlock.
    Image& buyPanel = Widgets::Box("BuyMenu", screen, kPanel, {0.5f, 0.5f}, {kInfoSize.x, 230}, kActionsAt);
    buyPanel.shape = ImageShape::RoundedRectangle;
    buyPanel.cornerRadius = 28;
    Transform& buy = buyPanel.transform();
    Label("PriceTitle", buy, "Price", 38, {0.5f, 1.0f}, {200, 60}, {-230, -45}, kMuted).alignment =
        TextAnchor::MiddleLeft;
    Label("Dollar", buy, "$", 52, {0.5f, 1.0f}, {40, 70}, {-70, -45}, kGold, true);
    Text& price = Label("Price", buy, "0", 52, {0.5f, 1.0f}, {300, 70}, {110, -45}, kGold, true);
    price.alignment = TextAnchor::MiddleLeft;
    CharacterBuyMenu& buyMenu = buyPanel.gameObject().AddComponent<CharacterBuyMenu>();
    buyMenu.priceText = &price;
    // The two buttons, each 320 wide and set 180 either side of the centre, leave 40 between them
    // and 40 to the panel's edges.
    buyMenu.BuyButton = &FaceButton("BuyButton", buy, "Buy", kGo, {0.5f, 0.0f}, {320, 100}, {-180, 70});
    // Filled through FaceButton's last parameter, because that function returns the button and the
    // buy menu needs its text as well.
    Text* adLabel = nullptr;
    buyMenu.WatchAdToUnlockButton =
        &FaceButton("WatchAdButton", buy, "Watch 0 ADs", kAd, {0.5f, 0.0f}, {320, 100}, {180, 70}, &adLabel);
    buyMenu.watchAdButtonText = adLabel;
    selection.buyMenu = &buyMenu;
    selection.buyMenuPanel = &buyPanel.gameObject();

    selection.selectButton = &FaceButton("SelectButton", screen, "Select", kGo, {0.5f, 0.5f}, {420, 120}, kActionsAt);

    // The cards along the bottom, sliding up as the screen opens.
    RectTransform& row = Widgets::Panel("BottomPanel", screen, {0.5f, 0.0f}, {1600, kCard.y * 1.2f},
                                        {0, CharacterSelection::kBottomPanelToY});
    // With the pivot on the bottom edge, the row's y is the height of its lower side above the
    // screen's bottom, whatever the row's height.
    row.pivot = {0.5f, 0.0f};
    const float count = static_cast<float>(selection.charactersData.size());
    // Centres the row on the screen. Four cards with a step of 270 start at -405 and follow at
    // -135, 135 and 405; a single card lands on 0. Six cards take 1580 of the row's 1600 units,
    // and a seventh would stick out.
    const float first = -(count - 1.0f) * 0.5f * (kCard.x + kCardGap);
    for (std::size_t i = 0; i < selection.charactersData.size(); ++i) {
        CharacterSelectionFrame& card =
            Card(row.transform(), selection.charactersData[i], first + static_cast<float>(i) * (kCard.x + kCardGap));
        // There is no bounds check: this relies on the stand having been built from the same list
        // as the selection, one animator per character in the same order.
        card.characterAnimator = stage.animators[i];
        selection.frameButtons.emplace_back(&card);
    }
    selection.bottomPanel = &row.gameObject();
    return panel;
}

}  // namespace rp
