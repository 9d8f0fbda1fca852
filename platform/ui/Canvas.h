#pragma once

#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace rp {

class Graphic;

/// How a canvas turns screen pixels into its own units.
enum class CanvasScaleMode {
    ConstantPixelSize,   ///< one canvas unit is `scaleFactorSetting` pixels
    ScaleWithScreenSize  ///< canvas units follow the reference resolution
};

/// Root of a screen-space user interface. Widgets below it are laid out in canvas units, which
/// the scaler maps to pixels so a layout made for the reference resolution fits any window. The
/// root rect is the screen's safe area, so anchored widgets stay clear of notches.
class Canvas : public Component {
public:
    Canvas() { receivesFrameCalls_ = false; }

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920.0f, 1080.0f};  ///< canvas units across the reference screen
    /// 0 matches the width, 1 the height; between blends the two (geometric mean at 0.5).
    float matchWidthOrHeight = 0.5f;
    float scaleFactorSetting = 1.0f;  ///< pixels per unit for ConstantPixelSize
    bool useSafeArea = true;          ///< false: the root rect covers the whole screen
    int sortingOrder = 0;             ///< higher canvases draw on top and take pointers first

    /// Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The root rect in canvas units, origin at the screen's bottom-left corner.
    Rect rootRect() const;
    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * scaleFactor(); }

    /// Active, enabled graphics of this canvas in draw order (parents before children, siblings in
    /// order); graphics under an inactive object or a nested canvas are left out.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    /// Active canvases of the current engine, lowest sortingOrder first, ties in creation order.
    static std::vector<Canvas*> ActiveInDrawOrder();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace rp
