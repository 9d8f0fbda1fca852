#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Button;
class PickableItem;

/// The HUD's pick button: shown while the player stands at a pickup spot, it takes the item on
/// offer. It also carries the aim and fire buttons' handlers.
class PickingSystem : public Component {
public:
    Ref<Button> pickItemButton;
    Ref<Button> dropItemButton;
    /// The item on offer.
    Ref<PickableItem> item;
    /// The aim button's toggle state.
    bool isAiming = false;

    void OnEnable() override;
    void OnDisable() override;

    /// A pickup spot's offer starts (`value`) or ends.
    void ItemDetected(PickableItem* offered, bool value);
    void OnPickItemButton();
    void OnAimButton();
    void OnFireButton();
    void OnDropButton() {}
};

}  // namespace rp
