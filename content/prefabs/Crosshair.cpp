#include "content/prefabs/Crosshair.h"

#include "content/prefabs/Widgets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CrosshairController.h"

namespace rp {

namespace {
// Canvas units at the reference resolution.
constexpr float kRingSize = 56.0f;
constexpr float kRingThickness = 5.0f;
}  // namespace

CrosshairController& BuildCrosshair(Transform& hud) {
    SceneObject& holder = SceneObject::Create("Crosshair", &hud);
    holder.AddComponent<RectTransform>().Stretch();

    // Centred on the screen, where the aim ray leaves the camera.
    RectTransform& ring = Widgets::Panel("Cross", holder.transform(), {0.5f, 0.5f}, {kRingSize, kRingSize});
    Image& image = Widgets::AddImage(ring.gameObject(), ImageShape::Ring, Color::white());
    image.ringThickness = kRingThickness;
    // The crosshair floats over the look area; touches must go through it.
    image.raycastTarget = false;
    ring.gameObject().SetActive(false);

    CrosshairController& controller = holder.AddComponent<CrosshairController>();
    controller.crosshairRect = &ring;
    return controller;
}

}  // namespace rp
