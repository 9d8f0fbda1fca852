#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Button;

/// One button of the story's level list: opens its level when the level is open, and offers to
/// open a locked one for a rewarded advertisement.
class LevelBtnController : public Component {
public:
    LevelBtnController() { receivesFrameCalls_ = false; }

    /// The level's number: its index in the story scene's level list.
    std::int32_t levelNo = 0;
    bool isUnlocked = false;
    /// The lock drawn over a locked button.
    Ref<SceneObject> image_off;

    /// Opens the level: an interstitial, the choice stored, the story scene through the loading
    /// screen.
    void OpenLevel();
    /// The "watch video" answer of the unlock popup.
    void rewared_btn();

    void Awake() override;
    void Start() override;

private:
    void OfferUnlock();
    void GiveOpenHandler(Button& button);
};

}  // namespace rp
