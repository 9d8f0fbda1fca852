#include "ui/ReviveMenu.h"

#include <algorithm>
#include <string>

#include "core/EventManager.h"
#include "platform/app/Trace.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/AdsService.h"
#include "ui/GameTimeScale.h"
#include "ui/GenericPopup.h"

namespace rp {

namespace {
Routine DeclareDeathAfterDelay() {
    co_await RealDelay(ReviveMenu::kDeathDelayMs);
    EventManager::InvokeOnPlayerDeathEvent();
}
}  // namespace

void ReviveMenu::Start() {
    if (Slider* s = reviveSlider.get()) fullCountDown_ = s->value();
    buttons.AddReviveButtonOnClickListener([this] { OnClickRevive(); });
    buttons.AddDieButtonOnClickListener([this] { OnClickDie(); });
}

void ReviveMenu::OnEnable() { EventManager::AddOnPlayerLowHealthEventListener({this, &ReviveMenu::OnPlayerLowHealth}); }

void ReviveMenu::OnDisable() {
    EventManager::RemoveOnPlayerLowHealthEventListener({this, &ReviveMenu::OnPlayerLowHealth});
}

void ReviveMenu::OnPlayerLowHealth() {
    // A player revived once may fall again; each fall gets the whole countdown.
    if (Slider* s = reviveSlider.get()) s->SetValueWithoutNotify(fullCountDown_);
    reviveChosen_ = false;
    dead = false;
    countDownEnd = false;
    Trace::Event("revive_offered", {{"countdown", fullCountDown_}});
    SetGameTimeScale(0.0f, "revive");
    startCountDown = true;
    ShowPanel(true);
}

void ReviveMenu::Update() {
    Slider* slider = reviveSlider.get();
    if (!startCountDown || !slider || slider->value() <= 0.0f) return;
    // The game's time stands still here, so the countdown steps by a fixed amount a frame.
    slider->SetValueWithoutNotify(slider->value() - Time::fixedDeltaTime());
    const float left = std::max(slider->value(), 0.0f);
    if (Text* label = countDownText.get()) label->SetText(std::to_string(static_cast<int>(left)));
    // Running out is the player's silence taken as Die, but only while the choice is still open:
    // after Revive the countdown goes on behind the popup and the advertisement.
    if (left <= 0.0f && !reviveChosen_) {
        countDownEnd = true;
        Die("countdown");
    }
}

void ReviveMenu::OnClickRevive() {
    reviveChosen_ = true;
    ShowPanel(false);
    GenericPopup* popup = GenericPopup::Instance.get();
    const bool ads = static_cast<bool>(AdsService::Instance);
    if (!popup) {
        // Without the box there is nothing to confirm with: go the way it would have offered.
        if (ads) {
            OnClickWatchVideoAd();
        } else {
            OnClickDie();
        }
        return;
    }
    if (ads) {
        popup->ShowTwoButtonPopup(
            "Alert", "Watch a video to revive and continue playing", "Die", "Revive", [this] { OnClickDie(); },
            [this] { OnClickWatchVideoAd(); });
    } else {
        popup->ShowOneButtonPopup("Alert", "No Ad Available try connecting to internet", "Die",
                                  [this] { OnClickDie(); });
    }
}

void ReviveMenu::OnClickWatchVideoAd() {
    AdsService* ads = AdsService::Instance.get();
    if (!ads) return;
    Trace::Event("revive_accepted", {});
    Ref<ReviveMenu> self(this);
    // The reward may come after this scene is gone; it then revives nobody.
    ads->ShowRewarded(
        [self] {
            ReviveMenu* menu = self.get();
            if (!menu || menu->dead) return;
            Trace::Event("player_revived", {});
            // The street waited while the player watched; it goes on with him back on his feet.
            SetGameTimeScale(1.0f, "revived");
            EventManager::InvokeOnPlayerRevivedEvent();
            menu->revived = true;
            menu->dead = false;
        },
        // Closed before it paid, or nothing to show: the fall ends in death, never in a player
        // left lying with no menu.
        [self] {
            if (ReviveMenu* menu = self.get()) menu->Die("ad_unpaid");
        });
}

void ReviveMenu::OnClickDie() { Die("die_button"); }

void ReviveMenu::Die(const char* cause) {
    // Die on the panel and Die in the popup, or a countdown that ends as Die is pressed, give
    // the player one death, not two.
    if (dead) return;
    dead = true;
    Trace::Event("revive_declined", {{"cause", cause}});
    startCountDown = false;
    Menu::OnClickDie();
    ShowPanel(false);
    StartRoutine(DeclareDeathAfterDelay());
}

}  // namespace rp
