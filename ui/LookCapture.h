#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

/// Lets the mouse look without a button held while the player is in play: it asks the input
/// for the pointer while the controls show and time runs, and gives it back in the pause and
/// death menus, under a popup (which stops time), while the weapon wheel or another panel
/// that needs the pointer is open, and when the HUD goes away.
class LookCapture : public Component {
public:
    /// The HUD's controls: hidden in the menus and at death.
    Ref<SceneObject> controls;
    /// Panels that want the pointer while they are open (the weapon wheel, the reward panel).
    std::vector<Ref<SceneObject>> pointerPanels;

    /// Whether play is going on with nothing open that needs the pointer.
    bool Wanted() const;

    void LateUpdate() override;
    void OnDisable() override;

private:
    static void Ask(bool wanted);
};

}  // namespace rp
