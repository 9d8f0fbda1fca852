#include "missions/DisableSelf.h"

#include "missions/StoryFlow.h"
#include "platform/scene/SceneObject.h"

namespace rp {

// The HUD comes back under the reward popup: its cash display is what banks the reward, and the
// player sees it count up.
void DisableSelf::OnEnable() {
    Invoke("Disable", static_cast<float>(time), [this] {
        gameObject().SetActive(false);
        StoryFlow* flow = StoryFlow::Instance.get();
        if (SceneObject* hud = flow ? flow->UI() : nullptr) hud->SetActive(true);
    });
}

}  // namespace rp
