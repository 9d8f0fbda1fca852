/*
 * Turns linear progress into eased progress by handing it to tweeny's curves. The input is clamped
 * first, then both ends return early, so the library is only asked about values strictly between 0
 * and 1. Each curve runs from 0 to 1, which makes the result a blend factor for the caller.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cstdint>  // tweeny's easing header uses the fixed-width types without including this

#include <tweeny/easing.h>

namespace rp {

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The end points are exact whatever the curve's rounding, so a finished tween lands on its value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return E::linear.run(t, 0.0f, 1.0f);
        // At t = 0.5 this gives 0.25 and OutQuad gives 0.75: In curves start slowly, Out curves
        // end slowly.
        case Ease::InQuad:
            return E::quadraticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuad:
            return E::quadraticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuad:
            return E::quadraticInOut.run(t, 0.0f, 1.0f);
        case Ease::InCubic:
            return E::cubicIn.run(t, 0.0f, 1.0f);
        case Ease::OutCubic:
            return E::cubicOut.run(t, 0.0f, 1.0f);
        case Ease::InOutCubic:
            return E::cubicInOut.run(t, 0.0f, 1.0f);
        case Ease::InQuint:
            return E::quinticIn.run(t, 0.0f, 1.0f);
        case Ease::OutQuint:
            return E::quinticOut.run(t, 0.0f, 1.0f);
        case Ease::InOutQuint:
            return E::quinticInOut.run(t, 0.0f, 1.0f);
        case Ease::InSine:
            return E::sinusoidalIn.run(t, 0.0f, 1.0f);
        case Ease::OutSine:
            return E::sinusoidalOut.run(t, 0.0f, 1.0f);
        case Ease::InOutSine:
            return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
        // The result isn't clamped: t = 0.5 gives about 1.09, so callers must accept factors above
        // 1.
        case Ease::OutBack:
            return E::backOut.run(t, 0.0f, 1.0f);
        case Ease::OutBounce:
            return E::bounceOut.run(t, 0.0f, 1.0f);
    }
    // Reached only for a value outside the enumerators, which then behaves as linear.
    return t;
}

}  // namespace rp
