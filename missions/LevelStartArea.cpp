#include "missions/LevelStartArea.h"

#include "core/EventManager.h"
#include "missions/CarearLevel.h"
#include "platform/scene/SceneObject.h"
#include "ui/GenericPopup.h"

namespace rp {

void LevelStartArea::OnTriggerEnter(Collider& /*other*/) {
    if (PlayerEntered) return;
    if (GenericPopup* popup = GenericPopup::Instance.get()) {
        Ref<LevelStartArea> self = this;
        popup->ShowTwoButtonPopup(kTitle, level ? level->Objective : std::string(), kStart, kCancel,
                                  [self] {
                                      if (LevelStartArea* area = self.get()) area->StartPressed();
                                  },
                                  {});
    }
    PlayerEntered = true;
}

void LevelStartArea::OnTriggerExit(Collider& /*other*/) { PlayerEntered = false; }

// The area has done its job once the mission runs: were it to ask again on a second visit, a
// second "Start" would spawn a new enemy group over the running one and zero its progress.
void LevelStartArea::StartPressed() {
    EventManager::InvokeOnStartMissionEvent();
    if (SceneObject* highlight = levelStartHighlight.get()) highlight->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace rp
