#pragma once

#include <array>
#include <string>
#include <string_view>

namespace rp {

/// Every key the game stores progress and settings under. The defaults stay with the readers:
/// several readers of one key assume different values before the player first sets it.
namespace PrefKey {
inline constexpr std::string_view Cash = "Cash";
inline constexpr std::string_view CharacterID = "CharacterID";
/// 0 free mode, 1 story mode.
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view SelectedLevelStory = "SelectedLevelStory";
inline constexpr std::string_view LevelCompletedStoryPrefix = "LevelCompletedStory";
inline constexpr std::string_view levelIndex = "levelIndex";
/// Read by the mission car, written by nothing: a different key from "levelIndex".
inline constexpr std::string_view LevelIndex = "LevelIndex";
/// Sound effects: 1 on, 0 off.
inline constexpr std::string_view SFX_On = "SFX_On";
inline constexpr std::string_view Selected_mode_Name = "Selected_mode_Name";
inline constexpr std::string_view Selected_Level = "Selected_Level";
inline constexpr std::string_view FirstTime = "FirstTime";
inline constexpr std::string_view Consent = "Consent";
inline constexpr std::string_view RemoveAds = "RemoveAds";
/// The installation's identifier on analytics events, made at the first initialisation after an
/// accepted consent; never made when consent is declined.
inline constexpr std::string_view AnalyticsInstallId = "AnalyticsInstallId";
/// The minimap: 1 keeps north up, 0 (the default) turns the map with the player.
inline constexpr std::string_view MinimapNorthUp = "MinimapNorthUp";
/// The player's settings of the settings panel: volumes and look sensitivity in percent, the
/// switches 1 on and 0 off.
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view EffectsVolume = "EffectsVolume";
inline constexpr std::string_view LookSensitivity = "LookSensitivity";
inline constexpr std::string_view InvertLook = "InvertLook";
/// The window as the player last left it: its size in pixels while windowed, and 1 when it was
/// full screen.
inline constexpr std::string_view WindowWidth = "WindowWidth";
inline constexpr std::string_view WindowHeight = "WindowHeight";
inline constexpr std::string_view Fullscreen = "Fullscreen";

/// Whether level `level` of story mode is open: "LevelCompletedStory" and the number in decimal.
inline std::string LevelCompletedStory(int level) {
    return std::string(LevelCompletedStoryPrefix) + std::to_string(level);
}

/// The fixed keys; a character's unlock key is its name, which must not be one of these.
inline constexpr std::array Fixed = {Cash,
                                     CharacterID,
                                     GameMode,
                                     SelectedLevelStory,
                                     levelIndex,
                                     LevelIndex,
                                     SFX_On,
                                     Selected_mode_Name,
                                     Selected_Level,
                                     FirstTime,
                                     Consent,
                                     RemoveAds,
                                     AnalyticsInstallId,
                                     MusicVolume,
                                     EffectsVolume,
                                     LookSensitivity,
                                     InvertLook,
                                     WindowWidth,
                                     WindowHeight,
                                     Fullscreen,
                                     MinimapNorthUp};
}  // namespace PrefKey

}  // namespace rp
