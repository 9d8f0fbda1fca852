/*
 * Keeps the requested panel in a function-local static that the game's static reset, registered
 * once, returns to MainMenu.
 */
#include "ui/MenuEntry.h"

#include "core/GameStatics.h"

namespace rp {

MenuEntryPanel& MenuEntry::requested() {
    static MenuEntryPanel panel = MenuEntryPanel::MainMenu;
    static const bool registered = RegisterGameStaticReset([] { panel = MenuEntryPanel::MainMenu; });
    (void)registered;
    return panel;
}

}  // namespace rp
