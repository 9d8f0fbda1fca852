/*
 * Clears and relabels the buy panel's widgets, skipping any that are not wired; the character
 * screen adds the click actions itself.
 */
#include "ui/CharacterBuyMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace rp {

void CharacterBuyMenu::ClearButtonsListeners() {
    if (Button* b = BuyButton.get()) b->onClick.RemoveAllListeners();
    if (Button* b = WatchAdToUnlockButton.get()) b->onClick.RemoveAllListeners();
}

void CharacterBuyMenu::UpdateWatchAdButtonText(const std::string& text) {
    if (Text* t = watchAdButtonText.get()) t->SetText(text);
}

}  // namespace rp
