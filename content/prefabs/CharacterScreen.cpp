#include "content/prefabs/CharacterScreen.h"

#include "content/prefabs/Widgets.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace rp {

SceneObject& BuildCharacterScreen(Transform& canvas, const GameContent& /*content*/, const MenuLinks& /*links*/) {
    SceneObject& panel = Widgets::Panel("CharacterMenu", canvas, {0.5f, 0.5f}, {1920, 1080}).gameObject();
    panel.SetActive(false);
    return panel;
}

}  // namespace rp
