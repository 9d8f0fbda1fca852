#include "core/RewardVisualizer.h"

#include <string>

namespace rp {

StaticRef<Text> RewardVisualizer::rewardText;

void RewardVisualizer::Start() { rewardText = GetComponentInChildren<Text>(true); }

void RewardVisualizer::AnimateReward(std::int32_t rewardAmount) {
    Text* text = rewardText.get();
    if (!text) return;
    // Deactivating and reactivating replays whatever animation the label runs when it appears.
    SceneObject& label = text->gameObject();
    label.SetActive(false);
    label.SetActive(true);
    text->SetText("+$" + std::to_string(rewardAmount));
}

}  // namespace rp
