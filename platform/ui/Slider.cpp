/*
 * Holds a value within a range and mirrors it in a fill image and a handle. Presses and drags
 * become a fraction of the rect's width, then a value for SetValue. Set clamps, rounds, compares
 * and stores, while telling listeners is left to SetValue.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace rp {

void Slider::SetRange(float minimum, float maximum) {
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    SetValue(value_);
}

bool Slider::Set(float v) {
    // NaN would pass through the clamp and never equal the stored value, so it is refused first.
    if (std::isnan(v)) return false;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return false;
    value_ = v;
    ShowValue();
    return true;
}

void Slider::SetValue(float v) {
    if (Set(v)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { Set(v); }

// An empty range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Set shows the value only on a change, so the starting value is shown here.
    ShowValue();
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    float t = Mathf::Clamp01(rt->ScreenToNormalized(e.position).x);
    // In a range of 0 to 10, a press at 0.37 gives 3.7, or 4 with wholeNumbers.
    SetValue(Mathf::LerpUnclamped(min_, max_, t));
}

void Slider::ShowValue() {
    float t = normalizedValue();
    if (Image* fill = fillImage.get()) fill->fillAmount = t;
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

}  // namespace rp
