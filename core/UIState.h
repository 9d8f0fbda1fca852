#pragma once

namespace rp {

/// The HUD's main layout.
enum class UIState { Locomotion = 0, Driving = 1 };
/// The HUD's combat layout within the main one.
enum class UISubState { Fighting = 0, Shooting = 1 };

}  // namespace rp
