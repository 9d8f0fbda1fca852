/*
 * Builds the settings screen, switched off, as a card with two columns: sound, look and Close on
 * the left, display and the key table on the right. A running y falls from kTop as rows are
 * placed, so moving or adding a row shifts everything after it in that column. The controls are
 * stored in the fields of SettingsMenu, which acts on them. Only the resolution button, Close and
 * the back key are wired here, through a Ref that is checked before each use.
 */
#include "content/prefabs/SettingsPanel.h"

#include <string>

#include "content/prefabs/MenuWidgets.h"
#include "content/prefabs/Widgets.h"
#include "core/PlayerSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/MenuBackKey.h"
#include "ui/SettingsMenu.h"

namespace rp {

using namespace MenuWidgets;

namespace {

constexpr Vector2 kBox{1760, 980};
// Vertical offsets count from the top edge, so they are negative and grow more so down the card.
constexpr float kTop = -150;  // the first heading, from the box's top
constexpr float kRow = 74;
constexpr float kHeadingGap = 62;
constexpr float kLeftColumn = 70;  // from the box's left edge
constexpr float kRightColumn = 940;
// Left controls start at 70 + 430 = 500, and a slider 330 wide ends at 830, short of the right
// column at 940. The resolution button there runs from 1370 to 1700, inside the 1760 card.
constexpr float kControlOffset = 430;  // from a column's labels to its controls
constexpr float kBindingRow = 40;

// One line of the key table. It is display text only: editing it changes what the player reads,
// not what a key does, so keep it in step with the input service.
struct Binding {
    const char* action;
    const char* keyboard;
    const char* gamepad;
};

// What the input service maps today; remapping would turn this into a stored table.
constexpr Binding kBindings[] = {
    {"Move", "W A S D / arrows", "Left stick"},
    {"Look", "Right mouse + move", "Right stick"},
    {"Sprint", "Left Shift", "LB / stick press"},
    {"Jump", "Space", "A"},
    {"Fire / punch", "Left mouse", "RB"},
    {"Pick up", "E", "-"},
    {"Weapon wheel", "Tab", "-"},
    {"Choose gun", "1 to 9, 0 fists", "-"},
    {"Next weapon", "Mouse wheel", "-"},
    {"Pause, back", "Escape", "Back / Start"},
    {"Fullscreen", "F11, Alt+Enter", "-"},
    {"Menus", "Arrows, Return", "D-pad, A"},
};

// The text serves as both object name and caption. With the pivot at the middle of the left edge,
// x is where the text begins and y is the row's centre line.
Text& RowLabel(Transform& box, const std::string& text, float x, float y) {
    Text& t = Line(text, box, text, 34, {0.0f, 1.0f}, {420, 60}, {x, y});
    t.alignment = TextAnchor::MiddleLeft;
    t.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    return t;
}

Text& Heading(Transform& box, const std::string& text, float x, float y) {
    // The suffix keeps a heading's object name apart from that of a row label with the same words.
    Text& t = Line(text + "Heading", box, text, 34, {0.0f, 1.0f}, {520, 50}, {x, y}, kAccent);
    t.bold = true;
    t.alignment = TextAnchor::MiddleLeft;
    t.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    return t;
}

// Every control of a row is centred on the row's line, like its label.
template <class Widget>
Widget& OnRow(Widget& widget) {
    // The word template is required because Widget is a template parameter; without it the < would
    // be read as a comparison.
    widget.template GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    return widget;
}

Toggle& SwitchAt(Transform& box, const std::string& name, float column, float y) {
    return OnRow(Switch(name, box, {0.0f, 1.0f}, {column + kControlOffset, y}));
}

// There is no column argument, unlike SwitchAt, because the sliders all sit in the left column.
Slider& SliderAt(Transform& box, const std::string& name, float min, float max, float y) {
    return OnRow(Dragger(name, box, min, max, {0.0f, 1.0f}, {330, 26}, {kLeftColumn + kControlOffset, y}));
}

void KeyBindings(Transform& box, float top) {
    Heading(box, "Key bindings", kRightColumn, top);
    // Offsets from the right column's edge. The last column starts at 940 + 520 = 1460 and its 280
    // wide cells end at 1740, just inside the card.
    const float columns[] = {0, 240, 520};
    const char* heads[] = {"Action", "Keyboard and mouse", "Gamepad"};
    for (int c = 0; c < 3; ++c) {
        Text& h = Line(heads[c], box, heads[c], 26, {0.0f, 1.0f}, {280, 40},
                       {kRightColumn + columns[c], top - kHeadingGap * 0.8f}, kDim);
        h.alignment = TextAnchor::MiddleLeft;
        h.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    }
    // With top at -374.8, the column heads sit at -424.4 and the first row at -472.4. Twelve rows
    // of 40 put the last at -912.4, so the card's edge at -980 leaves room for one more row, not
    // two.
    float y = top - kHeadingGap * 0.8f - kBindingRow * 1.2f;
    for (const Binding& b : kBindings) {
        const char* cells[] = {b.action, b.keyboard, b.gamepad};
        for (int c = 0; c < 3; ++c) {
            // The name is the action plus the column number, as in Jump0 and Jump2, so the cells
            // of a row stay distinct.
            Text& t = Line(std::string(b.action) + std::to_string(c), box, cells[c], 26, {0.0f, 1.0f}, {280, 40},
                           {kRightColumn + columns[c], y}, c == 0 ? kText : kDim);
            t.alignment = TextAnchor::MiddleLeft;
            t.wrap = false;
            t.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
        }
        y -= kBindingRow;
    }
}

}  // namespace

SceneObject& BuildSettingsPanel(Transform& parent, AudioSource* music) {
    SceneObject& root = SceneObject::Create("SettingsMenu", &parent);
    root.AddComponent<RectTransform>().Stretch();
    // Switched off before anything is added, so SettingsMenu joins an object that is already
    // inactive and no half-built panel is shown.
    root.SetActive(false);
    Widgets::Fill("Backdrop", root.transform(), Color(0, 0, 0, 0.7f));
    Image& card = Widgets::Box("Box", root.transform(), kCard, {0.5f, 0.5f}, kBox);
    card.shape = ImageShape::RoundedRectangle;
    card.cornerRadius = 32;
    Transform& box = card.transform();
    Text& title = Line("Title", box, "Settings", 64, {0.5f, 1.0f}, {800, 90}, {0, -70}, kAccent);
    title.bold = true;

    SettingsMenu& menu = root.AddComponent<SettingsMenu>();
    menu.backgroundMusicAudioSource = music;
    float y = kTop;
    Heading(box, "Sound", kLeftColumn, y);
    // The label's argument moves y down and the control on the next line reuses the new value,
    // which keeps the two level. The rows here fall at -212, -286, -360 and -434.
    RowLabel(box, "Music", kLeftColumn, y -= kHeadingGap);
    menu.musicToggle = &SwitchAt(box, "MusicToggle", kLeftColumn, y);
    RowLabel(box, "Sound Effects", kLeftColumn, y -= kRow);
    menu.SFXToggle = &SwitchAt(box, "SFXToggle", kLeftColumn, y);
    RowLabel(box, "Music Volume", kLeftColumn, y -= kRow);
    menu.musicVolumeSlider = &SliderAt(box, "MusicVolume", 0, PlayerSettings::kMaxVolume, y);
    RowLabel(box, "Effects Volume", kLeftColumn, y -= kRow);
    menu.effectsVolumeSlider = &SliderAt(box, "EffectsVolume", 0, PlayerSettings::kMaxVolume, y);

    Heading(box, "Look", kLeftColumn, y -= kRow * 1.2f);
    RowLabel(box, "Look Sensitivity", kLeftColumn, y -= kHeadingGap);
    menu.sensitivitySlider =
        &SliderAt(box, "LookSensitivity", PlayerSettings::kMinSensitivity, PlayerSettings::kMaxSensitivity, y);
    RowLabel(box, "Invert Look", kLeftColumn, y -= kRow);
    menu.invertLookToggle = &SwitchAt(box, "InvertLook", kLeftColumn, y);
    // Here y is only read, not moved: from the last row at -658.8 the button's centre lands at
    // -792, and its 96 height ends at -840.
    Button& close =
        OnRow(CaptionButton("Close", box, "Close", kAccent, {0.0f, 1.0f}, {360, 96}, {kLeftColumn, y - kRow * 1.8f}));

    // The right column starts again at the top, so its first heading is level with Sound.
    y = kTop;
    Heading(box, "Display", kRightColumn, y);
    RowLabel(box, "Fullscreen", kRightColumn, y -= kHeadingGap);
    menu.fullscreenToggle = &SwitchAt(box, "Fullscreen", kRightColumn, y);
    // Sets the starting state without calling the switch's listeners, so building the panel does
    // not change the window.
    menu.fullscreenToggle->SetIsOnWithoutNotify(false);
    RowLabel(box, "Resolution", kRightColumn, y -= kRow);
    Button& resolution = OnRow(
        CaptionButton("Resolution", box, "", kQuiet, {0.0f, 1.0f}, {330, 64}, {kRightColumn + kControlOffset, y}, 32));
    // The button is made with an empty caption, and SettingsMenu gets its label to write in. The
    // panel is already inactive, so the search is told to include inactive objects.
    menu.resolutionText = resolution.gameObject().GetComponentInChildren<Text>(true);
    KeyBindings(box, y - kRow * 1.2f);

    // Each callback holds its own copy of this Ref instead of a reference to menu, so one that
    // fires after the menu is gone finds null and does nothing.
    Ref<SettingsMenu> self(&menu);
    resolution.onClick.AddListener([self] {
        if (SettingsMenu* m = self.get()) m->NextResolution();
    });
    close.onClick.AddListener([self] {
        if (SettingsMenu* m = self.get()) m->Close();
    });
    // The back key ends in the same Close call as the button, so both ways out behave alike.
    root.AddComponent<MenuBackKey>().back = [self] {
        if (SettingsMenu* m = self.get()) m->Close();
    };
    return root;
}

}  // namespace rp
