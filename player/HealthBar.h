#pragma once

#include <cstdint>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Health;
class Image;
class Routine;
class Slider;

/// A bar that eases toward a character's hit points and turns from green through yellow to red.
/// It works on a 0..100 scale, the player's full health.
class HealthBar : public Component {
public:
    /// The bar; when left empty, the Slider on the child object named "Slider".
    Ref<Slider> healthSlider;
    Ref<Health> health;
    /// The image whose colour shows the level.
    Ref<Image> fillImage;
    /// The bar moves only while this is set; disabling the bar clears it for good.
    bool canAnimate = true;

    static constexpr float kFull = 100.0f;
    static constexpr float kGreenFrom = 80.0f;
    static constexpr float kYellowFrom = 60.0f;
    /// Fraction of the remaining distance covered per second of game time.
    static constexpr float kEaseRate = 3.0f;

    /// The colour the fill heads for at a bar value.
    static Color TargetColor(float value);

    /// Listener of the health's damage list: eases from the hit points before the hit to after it.
    void OnDamage(std::int32_t damage);
    /// Starts easing the bar from `start_Value` to `target_Value`; a newer call takes over.
    void AnimateHealthBar(float start_Value, float target_Value);
    /// Eases from empty to full.
    void FillHealth();
    /// Stops any easing and shows `value` at once, in its colour.
    void ShowHealth(float value);

    void Awake() override;
    void OnDisable() override;

private:
    Routine Animate(float current, float target, std::uint64_t generation);

    std::uint64_t generation_ = 0;
};

}  // namespace rp
