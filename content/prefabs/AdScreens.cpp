/*
 * Builds three advertising canvases in code: the consent question, the house advertisements and
 * the timed countdown. Each builder lays out its images and texts, ties the buttons to the object
 * that answers them, and returns the canvas root. The two advertisement builders also put their
 * controlling component on the root and store the pieces it works with in its fields. The sorting
 * numbers set what covers what: consent at 100, house advertisements at 90, countdown at 80.
 */
#include "content/prefabs/AdScreens.h"

#include "ads/AdsManager.h"
#include "ads/HouseAdView.h"
#include "ads/ad_after_180_sec.h"
#include "content/prefabs/Widgets.h"
#include "platform/scene/Objects.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace rp {

using namespace Widgets;

namespace {

const Color kBackdrop{0.03f, 0.04f, 0.06f, 0.94f};
const Color kCard{0.11f, 0.13f, 0.17f, 1.0f};
const Color kAccent = Color::FromRGBA8(0xFF, 0xB4, 0x1E);
const Color kQuiet{0.30f, 0.33f, 0.40f, 1.0f};
const Color kAdBlue = Color::FromRGBA8(0x1E, 0x6F, 0xD9);

// The caption does not take taps, so they reach the face, whose object carries the button. The
// text colour follows from the face: black on kAccent, kAccent on kCard, white on others. The
// match is exact, so a slightly different shade falls through to white.
Button& CaptionButton(const std::string& name, Transform& parent, const std::string& caption, const Color& color,
                      Vector2 anchor, Vector2 size, Vector2 position) {
    Image& face = Box(name, parent, color, anchor, size, position);
    face.shape = ImageShape::RoundedRectangle;
    face.cornerRadius = 20;
    Text& t = Label("Caption", face.transform(), caption, 40, {0.5f, 0.5f}, size);
    t.bold = true;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = color == kAccent ? Color::black() : color == kCard ? kAccent : Color::white();
    t.raycastTarget = false;
    return face.gameObject().AddComponent<Button>();
}

// Text made here ignores taps, so a line lying over a button, as on the banner strip, does not
// swallow them.
Text& Line(const std::string& name, Transform& parent, const std::string& text, float size, Vector2 anchor, Vector2 box,
           Vector2 position, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = Label(name, parent, text, size, anchor, box, position);
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

}  // namespace

SceneObject& BuildConsentScreen(AdsManager& ads) {
    SceneObject& root = Widgets::Canvas("ConsentCanvas", 100);
    Fill("Backdrop", root.transform(), kBackdrop);
    Image& card = Box("Card", root.transform(), kCard, {0.5f, 0.5f}, {1300, 720});
    card.shape = ImageShape::RoundedRectangle;
    card.cornerRadius = 36;
    Transform& c = card.transform();
    Line("Title", c, "Your data, your choice", 64, {0.5f, 1.0f}, {1200, 100}, {0, -90}).bold = true;
    Line("Body", c,
         "Ridgeport is free because it shows advertisements.\n"
         "With your permission, our ad partners may use an identifier\n"
         "of this device to show ads that suit you and to measure them.\n"
         "If you decline, you still get ads, only not personalised ones,\n"
         "and our analytics leave out anything that identifies you.",
         36, {0.5f, 0.5f}, {1200, 300}, {0, 40});
    // Accept and Decline sit 440 apart and are 380 wide, which leaves a gap of 60 between them.
    Button& accept = CaptionButton("Accept", c, "Accept", kAccent, {0.5f, 0.0f}, {380, 110}, {220, 170});
    Button& decline = CaptionButton("Decline", c, "Decline", kQuiet, {0.5f, 0.0f}, {380, 110}, {-220, 170});
    Button& privacy = CaptionButton("PrivacyPolicy", c, "Privacy policy", kCard, {0.5f, 0.0f}, {420, 70}, {0, 60});
    AdsManager* manager = &ads;
    // The listeners hold a Ref instead of the raw pointer and test it on each tap, so a tap with
    // no manager behind it does nothing.
    Ref<AdsManager> ref = manager;
    accept.onClick.AddListener([ref] {
        if (AdsManager* a = ref.get()) a->OnAcceptConsent();
    });
    decline.onClick.AddListener([ref] {
        if (AdsManager* a = ref.get()) a->OnDeclineConsent();
    });
    privacy.onClick.AddListener([ref] {
        if (AdsManager* a = ref.get()) a->OnClickPrivacyPolicyBtn();
    });
    // The screen starts hidden, so whoever wants the question asked must activate the returned
    // root.
    root.SetActive(false);
    return root;
}

SceneObject& BuildHouseAdScreens() {
    // Above every screen of the game: an advertisement covers whatever is up, the pause menu too.
    SceneObject& root = Widgets::Canvas("HouseAds", 90);
    // The canvas outlives scene changes, so build it once: a second call would add another canvas
    // that stays as well.
    DontDestroyOnLoad(root);
    HouseAdView& view = root.AddComponent<HouseAdView>();
    Ref<HouseAdView> ref = &view;

    Image& strip = Box("BannerStrip", root.transform(), kAdBlue, {0.5f, 1.0f}, {900, 96}, {0, -68});
    strip.shape = ImageShape::RoundedRectangle;
    strip.cornerRadius = 14;
    Line("Text", strip.transform(), "RIDGEPORT GARAGE  -  new wheels every week", 32, {0.5f, 0.5f}, {860, 80}, {})
        .bold = true;
    strip.gameObject().AddComponent<Button>().onClick.AddListener([ref] {
        if (HouseAdView* v = ref.get()) v->TapBanner();
    });
    view.bannerStrip = &strip.gameObject();

    // Unlike the banner strip, this rectangle gets no button, so tapping it calls nothing on the
    // view.
    Image& rect = Box("MediumRectangle", root.transform(), kAdBlue, {0.0f, 0.0f}, {600, 500}, {330, 280});
    rect.shape = ImageShape::RoundedRectangle;
    rect.cornerRadius = 18;
    Line("Headline", rect.transform(), "RIDGEPORT\nGARAGE", 64, {0.5f, 1.0f}, {560, 200}, {0, -130}).bold = true;
    Line("Offer", rect.transform(), "Tuning, paint and tyres\nfor every car in the city", 34, {0.5f, 0.0f}, {560, 160},
         {0, 110});
    view.mediumRectangle = &rect.gameObject();

    Image& full = Fill("FullScreen", root.transform(), Color(0.05f, 0.10f, 0.20f, 1.0f));
    Transform& f = full.transform();
    Image& art = Box("Art", f, kAdBlue, {0.5f, 0.5f}, {1200, 560}, {0, 60});
    art.shape = ImageShape::RoundedRectangle;
    art.cornerRadius = 40;
    // The title and the countdown start empty; the view receives pointers to both texts so that
    // they can be filled in later.
    view.fullScreenTitle = &Line("Title", art.transform(), "", 60, {0.5f, 0.5f}, {1140, 200}, {0, 80});
    view.fullScreenTitle->bold = true;
    Line("Tagline", art.transform(), "The fastest cars in town, open every day", 38, {0.5f, 0.5f}, {1140, 100},
         {0, -80});
    view.countdown = &Line("Countdown", f, "", 44, {0.5f, 0.0f}, {800, 80}, {0, 120});
    Line("Label", f, "Advertisement", 30, {0.0f, 1.0f}, {400, 60}, {240, -70}, TextAnchor::MiddleLeft);
    Button& close = CaptionButton("Close", f, "X", kQuiet, {1.0f, 1.0f}, {110, 110}, {-95, -95});
    close.onClick.AddListener([ref] {
        if (HouseAdView* v = ref.get()) v->Close();
    });
    view.closeButton = &close.gameObject();
    view.fullScreen = &full.gameObject();
    // The three placements are hidden one by one while the root stays active, so each can be shown
    // without the others and the view's own object is not switched off.
    full.gameObject().SetActive(false);
    strip.gameObject().SetActive(false);
    rect.gameObject().SetActive(false);
    return root;
}

// The component sits on the root, not on the panel, so hiding the panel leaves the component's own
// object active. This canvas is not kept across scene loads.
SceneObject& BuildTimedAdPanel() {
    SceneObject& root = Widgets::Canvas("TimedAds", 80);
    ad_after_180_sec& timed = root.AddComponent<ad_after_180_sec>();
    Ref<ad_after_180_sec> ref = &timed;
    Image& panel = Box("panel_ads", root.transform(), kCard, {0.5f, 0.5f}, {760, 380});
    panel.shape = ImageShape::RoundedRectangle;
    panel.cornerRadius = 30;
    Transform& p = panel.transform();
    Line("Title", p, "Advertisement in", 44, {0.5f, 1.0f}, {700, 80}, {0, -70});
    // The array holds the addresses of the component's fields, in the same order as the digits, so
    // the loop can fill them: i = 0 makes the object "f3f" showing "3" and stores it in timed.f3f.
    // The figures share one position, so two active at once would overlap.
    Ref<SceneObject>* figures[] = {&timed.f3f, &timed.f2f, &timed.f1f};
    const char* digits[] = {"3", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        Text& figure = Line(std::string("f") + digits[i] + "f", p, digits[i], 150, {0.5f, 0.5f}, {300, 180}, {0, -40});
        figure.bold = true;
        figure.color = kAccent;
        *figures[i] = &figure.gameObject();
        // Only the figure the countdown reaches shows.
        if (i > 0) figure.gameObject().SetActive(false);
    }
    Button& cross = CaptionButton("cross_btn", p, "X", kQuiet, {1.0f, 1.0f}, {90, 90}, {-65, -65});
    cross.onClick.AddListener([ref] {
        if (ad_after_180_sec* t = ref.get()) t->cross_btn();
    });
    timed.panel_ads = &panel.gameObject();
    panel.gameObject().SetActive(false);
    return root;
}

}  // namespace rp
