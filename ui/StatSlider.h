#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Slider;
class Text;

/// One stat bar of the character screen: a bar and the number beside it.
class StatSlider : public Component {
public:
    StatSlider() { receivesFrameCalls_ = false; }

    /// How fast a bar counts up while it fills, stat points a second.
    static constexpr float kFillRate = 50.0f;

    Ref<rp::Slider> Slider;
    Ref<rp::Text> Text;

    /// The bar at `value` and its number beside it.
    void SetValue(float value);
    /// Counts the bar up from 0 until it passes `target`, one step of game time a frame, showing
    /// whole points. A newer count takes the bar over: two counts on one bar would leave it at
    /// whichever ends last, not at the stat of the character now shown.
    void AnimateTo(int target);

private:
    RoutineHandle filling_;
};

}  // namespace rp
