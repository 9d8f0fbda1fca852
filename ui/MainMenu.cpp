/*
 * Runs the front panel of the menu scene: each opening slides the play button in, shows the stored
 * cash and marks the first story level open. Play hides this panel and grows the character screen
 * in its place. The three link buttons share OfferLink, which asks through the GenericPopup before
 * a web address is opened. Scene objects are held as Refs and looked up at each use, so an unset
 * one skips its own step and the rest still runs.
 */
#include "ui/MainMenu.h"

#include <fmt/format.h>

#include "core/PreferenceKeys.h"
#include "platform/app/Screen.h"
#include "platform/app/WebOpener.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GenericPopup.h"
#include "ui/HudTrace.h"
#include "ui/Interstitial.h"

namespace rp {

namespace {
constexpr float kJumpSeconds = 0.001f;
constexpr float kRiseSeconds = 0.3f;
constexpr float kSlideSeconds = 0.2f;
constexpr float kCharacterScreenSeconds = 0.5f;

// The local x that puts the button's centre half the safe area's left inset beyond the screen's
// left edge: the start of its slide in.
float OffLeftEdge(Transform& button) {
    // The shift is the gap between the wanted centre and the drawn centre, added to the local x.
    // With a target of -50 and a drawn rect at x 300, 200 wide, the centre is 400, the shift -450,
    // and a local x of 10 becomes -440. Without a rect or a canvas the button keeps its x.
    const RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!canvas) return button.localPosition().x;
    const float target = canvas->ScreenToCanvas({-0.5f * Screen::safeArea().x, 0.0f}).x;
    const Rect drawn = rect->canvasRect();
    return button.localPosition().x + (target - (drawn.x + drawn.width * 0.5f));
}
}  // namespace

void MainMenu::OnEnable() {
    HudTrace::Menu("MainMenu", "opened");
    if (Button* play = playButton.get()) {
        Transform& t = play->transform();
        Tweens::LocalMoveX(t, OffLeftEdge(t), kJumpSeconds);
    }
    if (SceneObject* bottom = bottomPanel.get()) {
        // The callback keeps its own Ref and resolves it when the rise ends, as the button may be
        // gone by then.
        Ref<Button> play = playButton;
        Tweens::LocalMoveY(bottom->transform(), kBottomPanelY, kRiseSeconds)
            .SetEase(Ease::InOutQuint)
            .OnComplete([play] {
                if (Button* b = play.get())
                    Tweens::LocalMoveX(b->transform(), 0.0f, kSlideSeconds).SetEase(Ease::InOutQuint);
            });
    }
    if (Text* cash = cashText.get()) cash->SetText(fmt::format("${0}", PlayerPrefs::GetInt(PrefKey::Cash, 0)));
    OpenFirstStoryLevel();
}

void MainMenu::OpenFirstStoryLevel() { PlayerPrefs::SetInt(PrefKey::LevelCompletedStory(0), 1); }

void MainMenu::OnPlayButton() {
    HudTrace::Menu("MainMenu", "play");
    gameObject().SetActive(false);
    if (SceneObject* screen = characterMenu.get()) {
        // It grows from nothing every time, also after its own Back shrank it away.
        screen->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        Tweens::Scale(screen->transform(), 1.0f, kCharacterScreenSeconds).SetEase(Ease::OutQuint);
        screen->SetActive(true);
    }
}

void MainMenu::OnPrivacyButton() {
    OfferLink("privacy", "Do you want to read our privacy policy on our website?", "Privacy Policy",
              links.privacyPolicy);
}

void MainMenu::OnMoreGames() {
    OfferLink("more_games", "Do want check more games from us on store page?", "More Games", links.moreGames);
}

void MainMenu::OnRateUs() { OfferLink("rate_us", "Do want  to rate us on our store page?", "Rate Us", links.rateUs); }

void MainMenu::OnSettingsButton() {
    HudTrace::Menu("MainMenu", "settings");
    if (SceneObject* settings = settingsMenu.get()) settings->SetActive(true);
}

void MainMenu::OfferLink(std::string_view button, const char* body, const char* firstButton, std::string address) {
    HudTrace::Menu("MainMenu", button);
    GenericPopup* popup = GenericPopup::Instance.get();
    if (!popup) return;
    // The answer may come after this call has returned, so the callback owns the address.
    // Declining requests an interstitial; with no popup the link is not opened.
    popup->ShowTwoButtonPopup(
        kLinkTitle, body, firstButton, kNoThanks, [address = std::move(address)] { WebOpener::Open(address); },
        [] { Interstitial::Request("no_thanks"); });
}

}  // namespace rp
