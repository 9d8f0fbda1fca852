#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class Button;
class Text;

/// The panel offered for a locked character: its price with a buy button, and the advertisements
/// still to watch with a button to watch one.
class CharacterBuyMenu : public Component {
public:
    CharacterBuyMenu() { receivesFrameCalls_ = false; }

    Ref<Button> BuyButton;
    Ref<Button> WatchAdToUnlockButton;
    Ref<Text> watchAdButtonText;
    Ref<Text> priceText;

    /// Both buttons forget what they were set up to do, so a panel set up for another character
    /// never buys the one shown before.
    void ClearButtonsListeners();
    void UpdateWatchAdButtonText(const std::string& text);
};

}  // namespace rp
