#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace rp {

class RectTransform;
class UiMesh;

/// Base of everything a canvas draws. It needs a RectTransform on its object for its place.
class Graphic : public Component {
public:
    Graphic() { receivesFrameCalls_ = false; }

    Color color = Color::white();
    /// Whether pointers stop at this graphic; decorations that should let touches through clear it.
    bool raycastTarget = true;

    /// Colour multiplied in by the widget that owns this graphic (a button's pressed tint).
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    /// The colour drawn: colour, tint and the alpha of every CanvasGroup above.
    Color drawColor() const;
    /// Product of the alphas of the CanvasGroups above this graphic.
    float groupAlpha() const;

    RectTransform* rectTransform() const;

    /// Whether a pointer at `screenPixels` stops here: inside the rect, and for graphics with an
    /// alpha threshold, over a pixel at least that opaque.
    virtual bool HitTest(Vector2 screenPixels) const;
    /// Appends this graphic's triangles.
    virtual void BuildMesh(UiMesh& mesh) const = 0;

private:
    Color tint_ = Color::white();
};

}  // namespace rp
