#include "app/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

namespace rp {

namespace {

// CLI11's own range check lets "nan" through (every comparison with it is false), and a run of
// NaN seconds never ends; not-a-number and the infinities are refused like any value out of range.
CLI::Validator FiniteRange(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& input) -> std::string {
            char* end = nullptr;
            double value = std::strtod(input.c_str(), &end);
            if (end == input.c_str() || *end != '\0') return {};  // not a number: the conversion says so
            if (std::isfinite(value) && value >= min && value <= max) return {};
            return fmt::format("Value {} not in range {} to {}", input, min, max);
        },
        fmt::format("FLOAT in [{} - {}]", min, max));
}

// A value is taken from the next argument whatever it looks like, so "--prefs --headless" would
// make a preference file named "--headless"; and an empty value would silently mean the default.
CLI::Validator PlainValue(bool isPath) {
    return CLI::Validator(
        [isPath](std::string& input) -> std::string {
            if (input.empty()) return "an empty value names nothing";
            if (input.front() != '-') return {};
            std::string message = fmt::format("'{}' looks like an option, not a value", input);
            if (isPath) message += fmt::format(" (write ./{} for a file of that name)", input);
            return message;
        },
        isPath ? "FILE" : "");
}

// "1920x1080": both sides whole numbers of pixels a desktop window can have.
CLI::Validator WindowSize(int& width, int& height) {
    return CLI::Validator(
        [&width, &height](std::string& input) -> std::string {
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(input.c_str(), "%dx%d%c", &w, &h, &tail) != 2)
                return fmt::format("'{}' is not WIDTHxHEIGHT (for example 1920x1080)", input);
            if (w < 320 || h < 240 || w > 7680 || h > 4320)
                return fmt::format("{}x{} is outside 320x240 to 7680x4320", w, h);
            width = w;
            height = h;
            return {};
        },
        "WIDTHxHEIGHT");
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    CLI::App app{"Ridgeport: a third-person action game in an open city.", "ridgeport"};
    app.add_flag("--headless", o.headless, "No window or sound; render offscreen");
    app.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::Range(1L, 1000000000L));
    app.add_option("--seconds", o.seconds, "Run this many seconds of game time, then exit")
        ->check(FiniteRange(0.001, 1e6));
    app.add_option("--fixed-dt", o.fixedDeltaTime, "Give every frame this length in seconds")
        ->check(FiniteRange(0.0001, 1.0));
    app.add_option("--scene", o.scene, "Start in the scene NAME")->check(PlainValue(false));
    app.add_option("--prefs", o.prefsPath, "Preference store file (default: the user's data directory)")
        ->check(PlainValue(true));
    app.add_option("--seed", o.seed, "Seed of the random source and the city");
    app.add_option("--log", o.logPath, "Write the debug log to FILE")->check(PlainValue(true));
    app.add_option("--input-script", o.inputScriptPath, "Play the timed input events of FILE (keys, axes, taps, drags)")
        ->check(PlainValue(true));
    app.add_option("--screenshot", o.screenshotPath, "Write the last frame to FILE as a PNG")->check(PlainValue(true));
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Open the window (or the offscreen surface) at this size in pixels")
        ->check(WindowSize(o.windowWidth, o.windowHeight));
    app.add_option("--trace", o.tracePath, "Write the run's state and events to FILE as JSON lines")
        ->check(PlainValue(true));

    std::string ads;
    app.add_option("--ads", ads, "How the ad networks answer: fill, none (no network) or slow")
        ->check(CLI::IsMember({"fill", "none", "slow"}));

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
    if (!ads.empty()) o.adSupply = ParseAdSupply(ads);
    o.windowSizeGiven = !windowSize.empty();
    result.options = o;
    return result;
}

}  // namespace rp
