#pragma once

#include <memory>

#include "platform/scene/Ref.h"
#include "ui/Menu.h"
#include "ui/ReviveMenuButtons.h"

namespace rp {

class AudioClip;
class Slider;
class Text;

/// The screen that opens when the player goes down while a rewarded advertisement is ready: a
/// countdown, Revive (watch the advertisement, get up where you fell) and Die.
class ReviveMenu : public Menu {
public:
    // Unlike the other menus it counts down, so it takes the frame calls its base turns off.
    ReviveMenu() { receivesFrameCalls_ = true; }

    static constexpr int kDeathDelayMs = 300;

    /// Counts down by one physics step a frame from the value scene data gives it.
    Ref<Slider> reviveSlider;
    Ref<Text> countDownText;
    bool startCountDown = false;
    bool countDownEnd = false;
    ReviveMenuButtons buttons;
    std::shared_ptr<const AudioClip> timerSFX;
    bool revived = false;
    bool dead = false;

    void OnClickRevive();
    void OnClickWatchVideoAd() override;
    void OnClickDie() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPlayerLowHealth();
    /// Gives up on the revive: `cause` is what ended it, for the trace.
    void Die(const char* cause);

    /// The countdown's value as scene data set it, restored for each fall.
    float fullCountDown_ = 0.0f;
    /// Revive was chosen on this fall: the countdown may run out behind the popup or the
    /// advertisement without taking the choice away.
    bool reviveChosen_ = false;
};

}  // namespace rp
