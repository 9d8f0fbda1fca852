/*
 * Reads the scale back after setting it, so a call that changes nothing writes no trace line.
 */
#include "ui/GameTimeScale.h"

#include "platform/app/Trace.h"
#include "platform/time/Clock.h"

namespace rp {

void SetGameTimeScale(float scale, std::string_view cause) {
    const float before = Time::timeScale();
    Time::SetTimeScale(scale);
    if (Time::timeScale() != before) Trace::Event("time_scale", {{"scale", Time::timeScale()}, {"cause", cause}});
}

}  // namespace rp
