#include "content/prefabs/PlayerHealthBar.h"

#include "platform/math/Color.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player/HealthBar.h"
#include "player/PlayerHealth.h"

namespace rp {

namespace {
// Canvas units at the reference resolution.
constexpr float kWidth = 360.0f;
constexpr float kHeight = 34.0f;
constexpr float kMargin = 36.0f;
constexpr float kInset = 4.0f;
}  // namespace

PlayerHealth& BuildPlayerHealthBar(Transform& parent) {
    SceneObject& root = SceneObject::Create("PlayerHealthBar", &parent);
    RectTransform& rootRect = root.AddComponent<RectTransform>();
    rootRect.anchorMin = rootRect.anchorMax = {0.0f, 1.0f};
    rootRect.pivot = {0.0f, 1.0f};
    rootRect.sizeDelta = {kWidth, kHeight};
    rootRect.SetAnchoredPosition({kMargin, -kMargin});
    Image& frame = root.AddComponent<Image>();
    frame.shape = ImageShape::RoundedRectangle;
    frame.cornerRadius = kHeight * 0.5f;
    frame.color = {0.0f, 0.0f, 0.0f, 0.55f};
    frame.raycastTarget = false;

    // The slider shows the value; it is a gauge, not a control, so the player cannot drag it.
    SceneObject& sliderObject = SceneObject::Create("Slider", &root.transform());
    sliderObject.AddComponent<RectTransform>().Stretch(kInset, kInset, kInset, kInset);
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.SetInteractable(false);

    SceneObject& fillObject = SceneObject::Create("Fill", &sliderObject.transform());
    fillObject.AddComponent<RectTransform>().Stretch();
    Image& fill = fillObject.AddComponent<Image>();
    fill.shape = ImageShape::RoundedRectangle;
    fill.cornerRadius = (kHeight - 2.0f * kInset) * 0.5f;
    fill.color = HealthBar::TargetColor(HealthBar::kFull);
    fill.raycastTarget = false;

    slider.fillImage = &fill;
    slider.SetRange(0.0f, HealthBar::kFull);
    slider.SetValueWithoutNotify(0.0f);
    // The slider tints the first graphic on its object; keep the fill's colour its own.
    slider.disabledColor = Color::white();

    PlayerHealth& bar = root.AddComponent<PlayerHealth>();
    bar.healthSlider = &slider;
    bar.fillImage = &fill;
    return bar;
}

}  // namespace rp
