#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Icon.h"

namespace rp {

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring, Icon };

/// Which way a partly filled image grows from its origin.
enum class FillMethod { Horizontal, Vertical };

/// A flat-coloured shape: panels, buttons, bars, the joystick's ring and knob, icons.
class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 12.0f;  ///< canvas units, for RoundedRectangle
    float ringThickness = 8.0f;  ///< canvas units, for Ring
    rp::Icon icon = rp::Icon::Play;
    /// 0 to 1: the part of the image shown, for health and progress bars.
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  ///< grow from the right (or top) edge instead
    /// Pointers pass through pixels less opaque than this; 0 makes the whole rect take them.
    float alphaHitTestMinimumThreshold = 0.0f;

    /// Opacity of the drawn image at `normalized` (0..1 across its rect), colour alpha included.
    float AlphaAt(Vector2 normalized) const;

    bool HitTest(Vector2 screenPixels) const override;
    void BuildMesh(UiMesh& mesh) const override;

private:
    bool InsideFill(Vector2 normalized) const;
};

}  // namespace rp
