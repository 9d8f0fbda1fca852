#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace rp {

class Image;
class RectTransform;

/// A value between a minimum and a maximum, set by pressing or dragging along the slider's rect
/// (left to right). It shows the value through a fill image and a handle.
class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    Ref<Image> fillImage;           ///< its fill amount follows the value
    Ref<RectTransform> handleRect;  ///< its anchors move along the slider
    bool wholeNumbers = false;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// Sets the range; the value is clamped into it.
    void SetRange(float minimum, float maximum);
    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers); notifies only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    bool Set(float v);
    void SetFromPointer(const PointerEventData& e);
    void ShowValue();
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace rp
