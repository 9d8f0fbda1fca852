/*
 * Builds every panel of the main menu on one canvas over a drawn skyline, all hidden, and shows
 * the right one at the end. Empty panels are created first because the screens link to each other
 * by address, and their contents are filled in afterwards. Buttons reach their menu components
 * through weak references, so a click that outlives its target does nothing. Where a button has
 * several listeners, the order in which they are added matters.
 */
#include "content/scenes/MainMenuScene.h"

#include <iterator>
#include <utility>

#include "content/GameContent.h"
#include "content/prefabs/CharacterScreen.h"
#include "content/prefabs/LevelSelect.h"
#include "content/prefabs/MenuWidgets.h"
#include "content/prefabs/PopupScreens.h"
#include "content/prefabs/SettingsPanel.h"
#include "content/prefabs/Widgets.h"
#include "core/UISFX.h"
#include "missions/check_prefb.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainMenu.h"
#include "ui/MenuBackKey.h"
#include "ui/MenuEntry.h"
#include "ui/MenuKeys.h"
#include "ui/ModeSelection.h"
#include "ui/SettingsMenu.h"

namespace rp {

using namespace MenuWidgets;

namespace {

constexpr float kBottomPanelStartY = -360;  // below the screen until the opening raises it
const Color kSkyline = Color::FromRGBA8(0x1A, 0x1F, 0x2C);
const Color kFarSkyline = Color::FromRGBA8(0x15, 0x19, 0x24);
// The last value is the opacity: 0x70 is 112 of 255, about 44 percent, so the tower shows through
// the light.
const Color kWindow = Color::FromRGBA8(0xFF, 0xC8, 0x5A, 0x70);

// Corner pieces sit inside their corner: their pivot is the corner too.
template <class Widget>
Widget& Cornered(Widget& widget) {
    RectTransform* rect = widget.template GetComponent<RectTransform>();
    // This reads anchorMin as the corner, so it suits widgets anchored at a single point. With {0,
    // 1} and an offset of {40, -40}, the widget's top left corner sits 40 units in from the
    // parent's.
    rect->pivot = rect->anchorMin;
    return widget;
}

template <class T>
void OnClick(Button& button, T* target, void (T::*action)()) {
    // The listener keeps a Ref, not the raw pointer, and looks the target up again at each click.
    Ref<T> ref(target);
    button.onClick.AddListener([ref, action] {
        if (T* t = ref.get()) (t->*action)();
    });
}

AudioSource& MenuSounds() {
    SceneObject& o = SceneObject::Create("UISFX");
    AudioSource& source = o.AddComponent<AudioSource>();
    source.loop = true;
    source.playOnAwake = false;
    source.volume = 0.45f;
    UISFX& sfx = o.AddComponent<UISFX>();
    // The clips are optional: without an audio system the source is still returned, because the
    // settings panel needs it.
    if (AudioSystem* audio = Engine::Current().GetService<AudioSystem>()) {
        sfx.mainMenuMusic = audio->clips().Get(ClipLibrary::kMusicNormal);
        sfx.buttonClickSFX = audio->clips().Get(ClipLibrary::kButtonClick);
    }
    return source;
}

// The width comes from the anchors, as fractions of the screen, and the height is in canvas units.
// Box first pins the tower to one point with no width; moving the two anchors apart then stretches
// it, and the bottom pivot makes it grow upwards from the ground.
Image& Tower(Transform& root, const Color& color, float left, float right, float height) {
    Image& tower = Widgets::Box("Tower", root, color, {0.0f, 0.0f}, {0, height}, {0, 0});
    RectTransform* rect = tower.GetComponent<RectTransform>();
    rect->anchorMin = {left, 0.0f};
    rect->anchorMax = {right, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    tower.raycastTarget = false;
    return tower;
}

// The city at night behind every panel: a far row of towers and a near one with lit windows.
void Skyline(Transform& root) {
    Widgets::Fill("Backdrop", root, kBackdrop).raycastTarget = false;
    constexpr float kFar[] = {520, 610, 480, 690, 560, 640, 500, 720, 590, 530, 660, 570};
    constexpr int kFarCount = static_cast<int>(std::size(kFar));
    for (int i = 0; i < kFarCount; ++i) {
        const float w = 1.0f / kFarCount;
        // Each of the 12 far towers fills from 0.1 to 0.8 of its slot: 112 of 160 units on a
        // 1920-wide canvas, which leaves sky between them.
        Tower(root, kFarSkyline, w * (static_cast<float>(i) + 0.1f), w * (static_cast<float>(i) + 0.8f), kFar[i]);
    }
    constexpr float kHeights[] = {220, 340, 280, 460, 300, 380, 250, 520, 330, 290, 410, 240,
                                  360, 480, 270, 310, 440, 230, 350, 500, 260, 390, 300, 420};
    constexpr int kCount = static_cast<int>(std::size(kHeights));
    const float width = 1.0f / kCount;
    for (int i = 0; i < kCount; ++i) {
        // A slot is 80 units wide at 1920, and taking off 0.003 of the screen leaves a gap of
        // nearly 6 units to the next tower.
        Image& tower = Tower(root, kSkyline, width * static_cast<float>(i), width * static_cast<float>(i + 1) - 0.003f,
                             kHeights[i]);
        // A few lit windows, the same on every start.
        for (int w = 0; w < 3; ++w) {
            // The window is dark when i + w is a multiple of 4. Tower 0 loses its first window,
            // tower 1 keeps all three and tower 2 loses its last.
            if ((i * 7 + w * 3) % 4 == 0) continue;
            // Windows step down to the right from 60 units below the roof. The third is 200 below
            // it, so even the shortest tower, at 220, holds it.
            Image& lit = Widgets::Box("Window", tower.transform(), kWindow, {0.5f, 0.0f}, {14, 18},
                                      {static_cast<float>(w - 1) * 22, kHeights[i] - 60 - static_cast<float>(w) * 70});
            lit.raycastTarget = false;
        }
    }
}

// Fills a panel that already exists and is still hidden. The menu component is added first so that
// its fields can be set as each widget is made.
MainMenu& BuildMainPanel(SceneObject& panel, const GameContent& content) {
    Transform& p = panel.transform();
    MainMenu& menu = panel.AddComponent<MainMenu>();
    menu.links = content.links;

    Image& chip = Cornered(Widgets::Box("Cash", p, kCard, {0.0f, 1.0f}, {360, 96}, {40, -40}));
    chip.shape = ImageShape::RoundedRectangle;
    chip.cornerRadius = 48;
    chip.raycastTarget = false;
    Text& cash = Line("CashText", chip.transform(), "$0", 52, {0.5f, 0.5f}, {320, 90}, {}, kAccent);
    cash.bold = true;
    menu.cashText = &cash;
    Button& settings = Cornered(CaptionButton("Settings", p, "Settings", kQuiet, {1.0f, 1.0f}, {280, 96}, {-40, -40}));

    Text& title = Line("Title", p, "RIDGEPORT", 168, {0.5f, 0.72f}, {1600, 200}, {}, kAccent);
    title.bold = true;
    Line("Tagline", p, "One city. Every street is yours to take.", 44, {0.5f, 0.72f}, {1600, 70}, {0, -130}, kDim);

    RectTransform& bottom = Widgets::Panel("BottomPanel", p, {0.5f, 0.0f}, {1800, 300}, {0, kBottomPanelStartY});
    // With the pivot on its lower edge, the 300-unit panel at -360 has its upper edge at -60, just
    // out of view.
    bottom.pivot = {0.5f, 0.0f};
    // The buttons below are children of this panel, so moving it carries them all along.
    menu.bottomPanel = &bottom.gameObject();
    Transform& b = bottom.transform();
    Button& play = CaptionButton("PlayButton", b, "Play", kAccent, {0.5f, 1.0f}, {560, 150}, {0, -10}, 72);
    menu.playButton = &play;
    Button& privacy = CaptionButton("PrivacyButton", b, "Privacy Policy", kQuiet, {0.5f, 0.0f}, {420, 92}, {-470, 10});
    Button& more = CaptionButton("MoreGamesButton", b, "More Games", kQuiet, {0.5f, 0.0f}, {420, 92}, {0, 10});
    Button& rate = CaptionButton("RateUsButton", b, "Rate Us", kQuiet, {0.5f, 0.0f}, {420, 92}, {470, 10});

    OnClick(play, &menu, &MainMenu::OnPlayButton);
    OnClick(privacy, &menu, &MainMenu::OnPrivacyButton);
    OnClick(more, &menu, &MainMenu::OnMoreGames);
    OnClick(rate, &menu, &MainMenu::OnRateUs);
    OnClick(settings, &menu, &MainMenu::OnSettingsButton);
    panel.AddComponent<MenuKeys>().buttons = {&play, &privacy, &more, &rate, &settings};
    return menu;
}

Button& ModeCard(Transform& p, const char* name, const char* caption, const char* line, float x) {
    Button& card = CaptionButton(name, p, caption, kCard, {0.5f, 0.5f}, {640, 420}, {x, 20}, 64);
    // The caption is fetched before the About line gives the card a second text. The card sits in
    // a hidden panel at this point, hence the search with true.
    Text* label = card.gameObject().GetComponentInChildren<Text>(true);
    label->color = kAccent;
    // Moves the caption up to make room: in a card 420 units high its centre is at about 260, and
    // the About line's at 126.
    label->GetComponent<RectTransform>()->SetAnchor({0.5f, 0.62f}, {600, 100});
    // The texts bring their own line breaks, so wrapping is turned off to keep them where they
    // are.
    Line("About", card.transform(), line, 36, {0.5f, 0.3f}, {560, 140}, {}, kDim).wrap = false;
    return card;
}

ModeSelection& BuildModePanel(SceneObject& panel, SceneObject& mainPanel, SceneObject& levels) {
    Transform& p = panel.transform();
    Widgets::Fill("Backdrop", p, kBackdrop);
    Text& title = Line("Title", p, "Choose how to play", 84, {0.5f, 1.0f}, {1600, 120}, {0, -110}, kText);
    title.bold = true;
    Button& free = ModeCard(p, "FreeModeButton", "Free Mode", "Roam the city, answer the phone,\nearn cash.", -360);
    Button& story = ModeCard(p, "StoryModeButton", "Story Mode", "Ten jobs, one story.\nPlay them in order.", 360);
    Button& back = Cornered(CaptionButton("BackButton", p, "Back", kQuiet, {0.0f, 0.0f}, {280, 96}, {40, 40}));

    // The keys' choice is enabled first, so the opening's growing buttons have the last word on
    // their scale.
    panel.AddComponent<MenuKeys>().buttons = {&free, &story, &back};
    ModeSelection& mode = panel.AddComponent<ModeSelection>();
    mode.mainMenu = &mainPanel;
    mode.levelsObj = &levels;
    // Back is left out of this list, though the keys above can reach it.
    mode.modeButtons = {&free, &story};
    Ref<ModeSelection> ref(&mode);
    // The analytics' name comes first: free play leaves the menu on its own handler.
    free.onClick.AddListener([] { check_prefb::OnClickMode(check_prefb::kFreeModeName); });
    story.onClick.AddListener([] { check_prefb::OnClickMode(check_prefb::kStoryModeName); });
    free.onClick.AddListener([ref] {
        if (ModeSelection* m = ref.get()) m->OnModeSelected(ModeSelection::kFreeMode);
    });
    // The story levels are opened by watching advertisements, so the list wants the network;
    // free play would sweep the box away with the scene it loads at once.
    story.onClick.AddListener([ref] {
        if (ModeSelection* m = ref.get()) m->CheckAndPromptInternetConnectivity();
    });
    // Added after the connectivity check so that the check is called first. This listener does not
    // look at its outcome.
    story.onClick.AddListener([ref] {
        if (ModeSelection* m = ref.get()) m->OnModeSelected(ModeSelection::kStoryMode);
    });
    OnClick(back, &mode, &ModeSelection::OnBackButton);
    Ref<SceneObject> list(&levels);
    // The level list opens over this panel and answers the back key itself.
    panel.AddComponent<MenuBackKey>().back = [ref, list] {
        // Back is left to the list only while the list exists and is showing. If the list is gone,
        // the reference is empty and the panel answers again.
        ModeSelection* m = ref.get();
        if (m && !(list && list->activeInHierarchy())) m->OnBackButton();
    };
    return mode;
}

// Panels start hidden, so nothing shows while they are being filled and the scene picks one at the
// end.
SceneObject& StretchedPanel(const char* name, Transform& parent) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    o.SetActive(false);
    return o;
}

}  // namespace

void BuildMainMenuScene(Scene& /*scene*/, const GameContent& content) {
    // The source is made first because the settings panel is handed its address further down.
    AudioSource& music = MenuSounds();
    SceneObject& canvas = Widgets::Canvas("MainMenu Canvas");
    Transform& root = canvas.transform();
    Skyline(root);

    // Each panel draws over the one before it, in the order the player walks through them.
    SceneObject& mainPanel = StretchedPanel("MainMenu", root);
    SceneObject& modePanel = StretchedPanel("ModeSelection", root);
    // The links only need the two objects to exist; their contents can still be empty.
    const MenuLinks links{&mainPanel, &modePanel};
    SceneObject& characters = BuildCharacterScreen(root, content, links);
    // Play grows it from nothing, the first time as after every Back that shrank it away.
    characters.transform().SetLocalScale({0, 0, 0});
    // The mode panel was created before the character screen, so it is moved to the front here.
    // The level list and the settings come later and land above it.
    modePanel.transform().SetAsLastSibling();
    SceneObject& levels = BuildLevelSelect(root, links);
    SceneObject& settings = BuildSettingsPanel(root, &music);

    MainMenu& menu = BuildMainPanel(mainPanel, content);
    menu.characterMenu = &characters;
    menu.modeMenu = &modePanel;
    menu.settingsMenu = &settings;
    // Both components must exist by now, the keys having been added by BuildMainPanel. The
    // settings are told which keys they cover.
    settings.GetComponent<SettingsMenu>()->coveredKeys = mainPanel.GetComponent<MenuKeys>();
    BuildModePanel(modePanel, mainPanel, levels);
    BuildPopupScreens();

    // Back from the last story level comes here for the list; any other way in opens the menu.
    if (std::exchange(MenuEntry::requested(), MenuEntryPanel::MainMenu) == MenuEntryPanel::LevelSelect) {
        MainMenu::OpenFirstStoryLevel();
        // The mode panel is shown beneath the list, so closing the list leaves a panel on the
        // screen.
        modePanel.SetActive(true);
        levels.SetActive(true);
    } else {
        mainPanel.SetActive(true);
    }
}

}  // namespace rp
