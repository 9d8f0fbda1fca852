#pragma once

namespace rp {

/// Which panel the main menu opens on when it is next loaded. The story's "Next" after the last
/// level asks for the level list, so the player is not left in a story scene with no level.
enum class MenuEntryPanel { MainMenu, LevelSelect };

namespace MenuEntry {
/// Read and reset by the main menu when it opens.
MenuEntryPanel& requested();
}  // namespace MenuEntry

}  // namespace rp
