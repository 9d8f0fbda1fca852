#include "core/RewardVisualizer.h"

#include <string>

#include "platform/math/Mathf.h"
#include "platform/time/Clock.h"
#include "platform/tween/Ease.h"

namespace rp {

StaticRef<Text> RewardVisualizer::rewardText;

void RewardVisualizer::Start() {
    Text* text = GetComponentInChildren<Text>(true);
    rewardText = text;
    if (!text) return;
    // Where and how the HUD put the label is where every appearance starts and ends.
    restPosition_ = text->transform().localPosition();
    restScale_ = text->transform().localScale();
    restAlpha_ = text->color.a;
}

void RewardVisualizer::AnimateReward(std::int32_t rewardAmount) {
    Text* text = rewardText.get();
    if (!text) return;
    // Deactivating and reactivating replays whatever animation the label runs when it appears.
    SceneObject& label = text->gameObject();
    label.SetActive(false);
    label.SetActive(true);
    text->SetText("+$" + std::to_string(rewardAmount));
    if (RewardVisualizer* visualizer = text->GetComponentInParent<RewardVisualizer>()) visualizer->Restart(*text);
}

void RewardVisualizer::Restart(Text& label) {
    shownFor_ = 0.0f;
    Pose(label, shownFor_);
}

void RewardVisualizer::Update() {
    Text* text = rewardText.get();
    if (shownFor_ < 0.0f || !text) return;
    // Real time: a reward paid from a popup arrives while the game is paused and must not hang
    // on screen until play resumes.
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ < kShownSeconds) {
        Pose(*text, shownFor_);
        return;
    }
    shownFor_ = -1.0f;
    text->gameObject().SetActive(false);
    text->transform().SetLocalPosition(restPosition_);
    text->transform().SetLocalScale(restScale_);
    text->color.a = restAlpha_;
}

void RewardVisualizer::Pose(Text& label, float shown) const {
    const float appear = Mathf::Clamp01(shown / kAppearSeconds);
    const float fade = Mathf::Clamp01((shown - kFadeFrom) / (kShownSeconds - kFadeFrom));
    label.color.a = restAlpha_ * EaseValue(Ease::OutQuad, appear) * (1.0f - EaseValue(Ease::InQuad, fade));
    label.transform().SetLocalScale(restScale_ * Mathf::LerpUnclamped(0.6f, 1.0f, EaseValue(Ease::OutBack, appear)));
    const float rise = kRise * EaseValue(Ease::OutQuad, Mathf::Clamp01(shown / kShownSeconds));
    label.transform().SetLocalPosition(restPosition_ + Vector3{0.0f, rise, 0.0f});
}

}  // namespace rp
