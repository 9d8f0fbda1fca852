#pragma once

#include "core/UIState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace rp {

/// A group of HUD widgets that belongs to one main state of the HUD.
class UIStateIdentifier : public Component {
public:
    UIStateIdentifier() { receivesFrameCalls_ = false; }

    UIState state = UIState::Locomotion;

    /// Shows the group's widgets when `value`, hides them otherwise.
    virtual void SetButtonsActivation(bool value) = 0;

protected:
    static void Show(const Ref<SceneObject>& widget, bool value) {
        if (SceneObject* o = widget.get()) o->SetActive(value);
    }
};

}  // namespace rp
