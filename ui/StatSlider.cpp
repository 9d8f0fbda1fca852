#include "ui/StatSlider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace rp {

namespace {
Routine Fill(Ref<StatSlider> bar, int target) {
    float value = 0.0f;
    while (true) {
        StatSlider* b = bar.get();
        if (!b || !b->Slider) co_return;
        // A long frame must not carry the bar past the stat: the number beside it is the stat.
        value = std::min(value + StatSlider::kFillRate * Time::deltaTime(), static_cast<float>(target));
        b->SetValue(std::floor(value));
        if (value >= static_cast<float>(target)) co_return;
        co_await NextFrame();
    }
}
}  // namespace

void StatSlider::SetValue(float value) {
    if (rp::Slider* s = Slider.get()) s->SetValue(value);
    if (rp::Text* t = Text.get()) t->SetText(fmt::format("{}", value));
}

void StatSlider::AnimateTo(int target) {
    if (filling_) StopRoutine(filling_);
    filling_ = {};
    if (!isActiveAndEnabled()) return;
    filling_ = StartRoutine(Fill(Ref<StatSlider>(this), target));
}

}  // namespace rp
