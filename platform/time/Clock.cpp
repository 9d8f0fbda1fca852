/*
 * Forwards the static Time calls to the current engine's clock, fetched anew on each call.
 * deltaTime and time switch to the fixed-step values while inFixedStep is set, so the same game
 * code works in both loops.
 */
#include "platform/time/Clock.h"

#include <algorithm>

#include "platform/app/Engine.h"

namespace rp {

namespace {
Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::deltaTime() {
    const Clock& c = C();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
// The floor keeps the step above zero: passing 0 stores 0.0001.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(scale, 0.0f); }
float Time::time() {
    const Clock& c = C();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().unscaledTime); }
std::int64_t Time::frameCount() { return C().frameCount; }

}  // namespace rp
