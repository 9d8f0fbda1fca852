#include "ui/LookCapture.h"

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Clock.h"

namespace rp {

bool LookCapture::Wanted() const {
    const SceneObject* shown = controls.get();
    if (!shown || !shown->activeInHierarchy() || Time::timeScale() == 0.0f) return false;
    for (const Ref<SceneObject>& panel : pointerPanels) {
        if (const SceneObject* p = panel.get(); p && p->activeInHierarchy()) return false;
    }
    return true;
}

// After Update, so a menu opened this frame has the pointer back before the next one is drawn.
void LookCapture::LateUpdate() { Ask(Wanted()); }

void LookCapture::OnDisable() { Ask(false); }

void LookCapture::Ask(bool wanted) {
    Engine* engine = Engine::TryCurrent();
    if (InputSystem* input = engine ? engine->GetService<InputSystem>() : nullptr) input->SetMouseLook(wanted);
}

}  // namespace rp
