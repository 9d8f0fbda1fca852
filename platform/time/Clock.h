#pragma once

#include <cstdint>

namespace rp {

/// The engine's frame clock. Scaled time stops at a time scale of 0; unscaled ("real") time always
/// advances by the frame's measured length, which headless runs fix with --fixed-dt.
struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;          ///< seconds per physics step
    float maximumDeltaTime = 1.0f / 3.0f;  ///< longest scaled frame fed to the fixed steps
    float timeScale = 1.0f;
    double time = 0.0;          ///< scaled seconds since start
    double unscaledTime = 0.0;  ///< real seconds since start
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Static face of the current engine's clock, as the game's code reads it.
class Time {
public:
    /// Scaled length of this frame; inside FixedUpdate, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    /// 0 pauses scaled time and the physics steps; negative values are clamped to 0.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
};

}  // namespace rp
