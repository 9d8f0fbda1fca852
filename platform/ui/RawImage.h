#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace rp {

class RenderTexture;

/// Shows a picture a camera draws (its target texture) over the widget's rect, tinted by the
/// colour. Nothing shows until the camera has drawn once; transparent pixels let the widgets
/// beneath show through.
class RawImage : public Graphic {
public:
    RawImage() { raycastTarget = false; }

    std::shared_ptr<RenderTexture> texture;

    void BuildMesh(UiMesh& mesh) const override;
};

}  // namespace rp
