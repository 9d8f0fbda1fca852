#pragma once

#include <functional>

#include "platform/scene/Ref.h"

namespace rp {

class Button;

/// The two buttons of the revive screen.
struct ReviveMenuButtons {
    Ref<Button> ReviveButton;
    Ref<Button> DieButton;

    /// Each adds its action to its button when the button is there.
    void AddReviveButtonOnClickListener(std::function<void()> onRevive);
    void AddDieButtonOnClickListener(std::function<void()> onDeath);
    void ClearButtonsListeners();
};

}  // namespace rp
