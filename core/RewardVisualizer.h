#pragma once

#include <cstdint>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace rp {

/// Floats the "+$" amount of every cash gain over the HUD.
class RewardVisualizer : public Component {
public:
    /// The label that shows the reward: the first text under this component's object.
    static StaticRef<Text> rewardText;

    /// Restarts the label's appearance and shows "+$" and the amount; nothing without a label.
    static void AnimateReward(std::int32_t rewardAmount);

    void Start() override;
};

}  // namespace rp
