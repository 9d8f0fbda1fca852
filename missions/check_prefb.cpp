/*
 * Keeps the chosen mode and level names as preference strings, each new choice replacing the last,
 * and turns zero-based level numbers into one-based names.
 */
#include "missions/check_prefb.h"

#include <fmt/format.h>

#include "core/PreferenceKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace rp {

void check_prefb::OnClickMode(const std::string& modename) {
    PlayerPrefs::SetString(PrefKey::Selected_mode_Name, modename);
}

void check_prefb::onclickeLevel_select(const std::string& levelname) {
    PlayerPrefs::SetString(PrefKey::Selected_Level, levelname);
}

std::string check_prefb::LevelName(int levelNo) { return fmt::format("Level {}", levelNo + 1); }

}  // namespace rp
