#include "content/prefabs/LevelSelect.h"

#include "content/prefabs/Widgets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace rp {

SceneObject& BuildLevelSelect(Transform& canvas, const MenuLinks& /*links*/) {
    SceneObject& panel = Widgets::Panel("LevelSelect", canvas, {0.5f, 0.5f}, {1920, 1080}).gameObject();
    panel.SetActive(false);
    return panel;
}

}  // namespace rp
