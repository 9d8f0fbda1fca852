#include "player/HealthBar.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/time/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player/Health.h"

namespace rp {

Color HealthBar::TargetColor(float value) {
    if (value >= kGreenFrom) return {0.0f, 1.0f, 0.0f, 1.0f};
    if (value >= kYellowFrom) return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    return {1.0f, 0.0f, 0.0f, 1.0f};
}

void HealthBar::Awake() {
    if (healthSlider) return;
    if (Transform* child = transform().Find("Slider")) healthSlider = child->gameObject().GetComponent<Slider>();
}

void HealthBar::OnDisable() { canAnimate = false; }

void HealthBar::OnDamage(std::int32_t damage) {
    if (!health) return;
    float after = static_cast<float>(health->stats.health);
    AnimateHealthBar(after + static_cast<float>(damage), after);
}

void HealthBar::FillHealth() { AnimateHealthBar(0.0f, kFull); }

void HealthBar::ShowHealth(float value) {
    ++generation_;
    if (Slider* slider = healthSlider.get()) slider->SetValue(value);
    if (Image* fill = fillImage.get()) fill->color = TargetColor(value);
}

void HealthBar::AnimateHealthBar(float start_Value, float target_Value) {
    // One bar, one animation: the newest hit decides where the bar heads, instead of several
    // animations taking turns writing the slider.
    ++generation_;
    if (!isActiveAndEnabled()) return;
    StartRoutine(Animate(start_Value, target_Value, generation_));
}

Routine HealthBar::Animate(float current, float target, std::uint64_t generation) {
    while (generation == generation_) {
        float gap = target - current;
        if (gap == 0.0f || std::isnan(gap) || !canAnimate || !healthSlider) co_return;
        float step = Mathf::Clamp01(kEaseRate * Time::deltaTime());
        float next = current + gap * step;
        // The fractional ease may never land exactly; a value that has stopped changing while time
        // runs is as close as it will get.
        bool settled = next == current && step > 0.0f;
        current = settled ? target : next;
        healthSlider->SetValue(current);
        if (fillImage) {
            Color goal = TargetColor(current);
            Color c = fillImage->color;
            fillImage->color = {c.r + (goal.r - c.r) * step, c.g + (goal.g - c.g) * step, c.b + (goal.b - c.b) * step,
                                c.a + (goal.a - c.a) * step};
        }
        co_await NextFrame();
        if (!healthSlider) co_return;
    }
}

}  // namespace rp
