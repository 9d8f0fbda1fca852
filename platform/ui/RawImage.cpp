/*
 * Adds the texture over the widget's pixel rect in the drawn colour, or nothing while the
 * RectTransform or texture is missing.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/RenderTexture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"

namespace rp {

void RawImage::BuildMesh(UiMesh& mesh) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !texture) return;
    mesh.AddTexture(rt->pixelRect(), texture->nativeTexture(), drawColor());
}

}  // namespace rp
