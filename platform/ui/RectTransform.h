#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace rp {

class Canvas;

/// The placement of a widget inside its parent's rect. It lives beside the object's Transform:
/// the anchored position is the Transform's local x and y and the widget's scale its local scale,
/// so position and scale tweens move and grow widgets like any other object.
class RectTransform : public Component {
public:
    RectTransform() { receivesFrameCalls_ = false; }

    /// Corners of the anchor box as fractions of the parent's rect (0,0 bottom-left, 1,1 top-right).
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of this rect that sits at the anchored position, as a fraction of its size.
    Vector2 pivot{0.5f, 0.5f};
    /// Canvas units added to the anchor box's size.
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Offset of the pivot from the anchor point, in canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    /// Moves the widget so that its pivot sits at `screenPixels` (from the screen's bottom-left),
    /// whatever its anchors and the scales above it: markers that follow a world point.
    void SetScreenPosition(Vector2 screenPixels);
    /// Anchors both at `anchor`, with the given size and offset.
    void SetAnchor(Vector2 anchor, Vector2 size, Vector2 position = {});
    /// Stretches over the parent with margins (left, bottom, right, top) in canvas units.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// Size before any scale, in canvas units.
    Vector2 size() const;
    /// Where this widget is drawn, in canvas units from the screen's bottom-left, scale included.
    Rect canvasRect() const;
    /// The same in screen pixels.
    Rect pixelRect() const;
    /// The canvas this widget belongs to, or nullptr when it is not under one.
    Canvas* canvas() const;
    /// A screen point as a fraction of this rect (0..1 inside), for hit tests and sliders.
    Vector2 ScreenToNormalized(Vector2 screenPixels) const;

private:
    /// Maps this widget's local layout space to canvas units: canvas = origin + scale * local.
    struct Frame {
        Rect local;
        Vector2 origin;
        Vector2 scale{1, 1};
        Canvas* canvas = nullptr;
    };
    Frame ComputeFrame() const;
    static Rect CanvasRectOf(const Frame& f);
    static Frame FrameOf(const SceneObject& object);
};

}  // namespace rp
