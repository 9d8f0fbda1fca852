/*
 * Ends the mission when an accepted story body enters, hiding the HUD before the completion
 * sequence begins.
 */
#include "missions/mission_cmplt_panel.h"

#include "missions/MissionTrigger.h"
#include "missions/StoryFlow.h"
#include "missions/StoryModeLevelData.h"
#include "platform/scene/SceneObject.h"

namespace rp {

void mission_cmplt_panel::OnTriggerEnter(Collider& other) {
    if (!IsStoryBody(other, true) || !gameObject().activeInHierarchy()) return;
    // Switching off first lets the activeInHierarchy test turn away a second collider of the same
    // arrival.
    gameObject().SetActive(false);
    StoryFlow* flow = StoryFlow::Instance.get();
    if (SceneObject* hud = flow ? flow->UI() : nullptr) hud->SetActive(false);
    if (StoryModeLevelData* level = StoryModeLevelData::Instance.get())
        level->MissionComplete();
    else if (flow)
        flow->OnMissioComplete();
}

}  // namespace rp
