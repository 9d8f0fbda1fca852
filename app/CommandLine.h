#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packages/ads/AdSettings.h"

namespace rp {

/// What the player or a test asked for on the command line.
struct LaunchOptions {
    bool headless = false;
    std::optional<long> frames;           ///< stop after this many frames
    std::optional<double> seconds;        ///< stop after this much game time (unscaled)
    std::optional<float> fixedDeltaTime;  ///< every frame lasts exactly this long
    std::string scene;                    ///< empty: the start-up scene
    std::string prefsPath;
    std::uint32_t seed = 1;
    std::string logPath;
    std::string inputScriptPath;       ///< timed input to play, empty for none
    std::string screenshotPath;        ///< PNG of the last frame, empty for none
    std::string tracePath;             ///< JSON lines of the run's state and events, empty for none
    int windowWidth = 1280;            ///< pixels
    int windowHeight = 720;            ///< pixels
    bool windowSizeGiven = false;      ///< --window-size was given: it wins over the stored window
    std::optional<AdSupply> adSupply;  ///< replaces the ad settings' supply: fill, none or slow
};

/// The outcome of parsing: options to run with, or an exit code and what to print.
struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
    std::string message;  ///< help text, or one line saying what was wrong
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace rp
