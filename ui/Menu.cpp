#include "ui/Menu.h"

#include "platform/scene/SceneObject.h"
#include "ui/GameTimeScale.h"

namespace rp {

void Menu::OnClickDie() { SetGameTimeScale(1.0f, "die"); }

void Menu::ShowPanel(bool value) {
    if (SceneObject* p = panel.get()) p->SetActive(value);
}

}  // namespace rp
