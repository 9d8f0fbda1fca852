/*
 * Passes click actions on to the two buttons, skipping a missing one. Actions are added, not
 * replaced, so registering twice runs an action twice; ClearButtonsListeners removes all of a
 * button's listeners, whoever added them.
 */
#include "ui/ReviveMenuButtons.h"

#include <utility>

#include "platform/ui/Button.h"

namespace rp {

void ReviveMenuButtons::AddReviveButtonOnClickListener(std::function<void()> onRevive) {
    if (Button* b = ReviveButton.get()) b->onClick.AddListener(std::move(onRevive));
}

void ReviveMenuButtons::AddDieButtonOnClickListener(std::function<void()> onDeath) {
    if (Button* b = DieButton.get()) b->onClick.AddListener(std::move(onDeath));
}

void ReviveMenuButtons::ClearButtonsListeners() {
    for (Button* b : {ReviveButton.get(), DieButton.get()}) {
        if (b) b->onClick.RemoveAllListeners();
    }
}

}  // namespace rp
