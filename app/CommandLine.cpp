#include "app/CommandLine.h"

#include <algorithm>

#include <CLI/CLI.hpp>

namespace rp {

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    CLI::App app{"Ridgeport: a third-person action game in an open city.", "ridgeport"};
    app.add_flag("--headless", o.headless, "No window or sound; render offscreen");
    app.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::Range(1L, 1000000000L));
    app.add_option("--seconds", o.seconds, "Run this many seconds of game time, then exit")
        ->check(CLI::Range(0.001, 1e6));
    app.add_option("--fixed-dt", o.fixedDeltaTime, "Give every frame this length in seconds")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--scene", o.scene, "Start in the scene NAME");
    app.add_option("--prefs", o.prefsPath, "Preference store file (default: the user's data directory)");
    app.add_option("--seed", o.seed, "Seed of the random source and the city");
    app.add_option("--log", o.logPath, "Write the debug log to FILE");
    app.add_option("--input-script", o.inputScriptPath,
                   "Play the timed input events of FILE (keys, axes, taps, drags)");
    app.add_option("--screenshot", o.screenshotPath, "Write the last frame to FILE as a PNG");
    app.add_option("--trace", o.tracePath, "Write the run's state and events to FILE as JSON lines");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    ParsedCommandLine result;
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 2;
        result.message = std::string("ridgeport: ") + e.what() + " (see --help)";
        return result;
    }
    result.options = o;
    return result;
}

}  // namespace rp
