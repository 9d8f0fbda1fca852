#pragma once

#include <cstdint>

#include "core/StaticRef.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace rp {

/// Floats the "+$" amount of every cash gain over the HUD: the amount pops in, drifts upwards,
/// fades and hides until the next gain.
class RewardVisualizer : public Component {
public:
    /// The label that shows the reward: the first text under this component's object.
    static StaticRef<Text> rewardText;

    static constexpr float kAppearSeconds = 0.25f;  ///< fading in and growing to full size
    static constexpr float kFadeFrom = 1.0f;        ///< seconds after the gain the fading out begins
    static constexpr float kShownSeconds = 1.5f;    ///< seconds after the gain the label hides
    static constexpr float kRise = 60.0f;           ///< canvas units the amount drifts up meanwhile

    /// Restarts the label's appearance and shows "+$" and the amount; nothing without a label.
    static void AnimateReward(std::int32_t rewardAmount);

    void Start() override;
    void Update() override;

private:
    void Restart(Text& label);
    /// Places and tints the label `shown` seconds into its appearance.
    void Pose(Text& label, float shown) const;

    float shownFor_ = -1.0f;  ///< seconds since the last gain; negative while the label is hidden
    Vector3 restPosition_;
    Vector3 restScale_{1, 1, 1};
    float restAlpha_ = 1.0f;
};

}  // namespace rp
