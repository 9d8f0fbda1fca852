#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace rp {

class Animator;
class CharacterData;

/// One character's card on the character screen. Pressing it shows that character; the card of
/// the character shown stands out, larger, and its model waves.
class CharacterSelectionFrame : public Component, public IPointerDownHandler {
public:
    CharacterSelectionFrame() { receivesFrameCalls_ = false; }

    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kScaleSeconds = 0.5f;

    /// An entry of the screen's character list, which keeps its size for the screen's life.
    CharacterData* characterData = nullptr;
    Ref<Animator> characterAnimator;

    void OnPointerDown(const PointerEventData& e) override;
    void OnSelected();
    void OnDeselected();
    /// Straight into play with the stored character, through the loading screen.
    void OnClickSelect();

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCharacterSelected(CharacterData* data);
    void ScaleTo(float scale);
};

}  // namespace rp
