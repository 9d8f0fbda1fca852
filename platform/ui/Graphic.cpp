/*
 * Mixes a graphic's colour with its tint and group alpha, and treats the whole pixel rect as its
 * hit area.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace rp {

Color Graphic::drawColor() const {
    Color c = color * tint_;
    c.a *= groupAlpha();
    return c;
}

float Graphic::groupAlpha() const { return CanvasGroup::AlphaOf(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vector2 screenPixels) const {
    const RectTransform* rt = rectTransform();
    // Without a RectTransform there is no area, so no point hits.
    return rt && rt->pixelRect().Contains(screenPixels);
}

}  // namespace rp
