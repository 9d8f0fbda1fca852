#pragma once

namespace rp {

/// Shape of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
    OutBounce,
};

/// Eased progress for linear progress `t` in [0, 1]; 0 maps to 0 and 1 to 1, overshooting curves
/// (OutBack) leave the range on the way.
float EaseValue(Ease ease, float t);

}  // namespace rp
