#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/PreferenceKeys.h"
#include "platform/app/DebugLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunGame;
using test::RunProgram;
using test::RunResult;
using test::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

class CommandLine : public ::testing::Test {
protected:
    std::string Prefs() const { return (dir.path() / "prefs.db").string(); }
    TempDir dir;
};

TEST_F(CommandLine, AHeadlessRunOfSetLengthStartsTheGameAndEndsCleanly) {
    std::string log = (dir.path() / "run.log").string();
    {
        // Consent answered on an earlier start: the start-up scene hands over 6 s after it begins.
        DebugLog quiet(DebugLogSettings{false, {}, true});
        PreferenceStore store(Prefs(), quiet);
        store.SetString(PrefKey::FirstTime, "False");
        store.SetString(PrefKey::Consent, "True");
    }
    RunResult r = RunGame(dir, {"--headless", "--frames", "400", "--prefs", Prefs(), "--log", log});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    std::string written = ReadAll(log);
    EXPECT_THAT(written, HasSubstr("Loaded scene 'StartUp'"));
    EXPECT_THAT(written, HasSubstr("Loaded scene 'MainMenu'"));
    EXPECT_THAT(written, HasSubstr("Unloaded scene 'StartUp'"));
}

TEST_F(CommandLine, BadArgumentsExitWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--headless", "--scene", "Atlantis"}, "there is no scene named 'Atlantis'"},
                          Case{{"--headless", "--input-script", "/nonexistent/script.txt"}, "script.txt"},
                          Case{{"--frames", "many"}, "--frames"}, Case{{"--no-such-option"}, "--no-such-option"}}) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--prefs", Prefs()});
        RunResult r = RunGame(dir, args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        EXPECT_THAT(r.errors, HasSubstr(c.says));
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    }
}

TEST_F(CommandLine, ValuesThatMeanNothingAreRefusedBeforeTheRun) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c :
         {Case{{"--seconds", "nan"}, "--seconds"}, Case{{"--fixed-dt", "nan"}, "--fixed-dt"},
          Case{{"--fixed-dt", "-inf"}, "--fixed-dt"}, Case{{"--prefs", "--headless"}, "'--headless'"},
          Case{{"--scene", ""}, "--scene"}, Case{{"--log", ""}, "--log"},
          Case{{"--window-size", "large"}, "WIDTHxHEIGHT"}, Case{{"--window-size", "1920x1080x2"}, "WIDTHxHEIGHT"},
          Case{{"--window-size", "100x100"}, "320x240"}, Case{{"--ads", "always"}, "--ads"}}) {
        // --frames keeps a run that wrongly starts short, and --prefs last would be taken by the case.
        std::vector<std::string> args = {"--frames", "3"};
        if (c.args[0] != "--prefs") args.insert(args.end(), {"--prefs", Prefs()});
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (c.args[0] != "--prefs") args.push_back("--headless");
        RunResult r = RunGame(dir, args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << c.args[1] << ": " << r.errors;
        EXPECT_THAT(r.errors, HasSubstr(c.says));
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    }
    EXPECT_FALSE(fs::exists(dir.path() / "--headless"));
}

TEST_F(CommandLine, AnOutputThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    std::ofstream(dir.path() / "file.txt") << "a file, not a folder\n";
    struct Case {
        const char* option;
        fs::path path;
    };
    for (const Case& c :
         {Case{"--log", dir.path() / "missing" / "run.log"}, Case{"--screenshot", dir.path() / "file.txt" / "out.png"},
          Case{"--screenshot", dir.path()}, Case{"--trace", dir.path() / "missing" / "run.jsonl"}}) {
        fs::path goodLog = dir.path() / "good.log";
        std::vector<std::string> args = {"--headless", "--frames", "3", "--prefs", Prefs(), c.option, c.path.string()};
        if (std::string(c.option) != "--log") args.insert(args.end(), {"--log", goodLog.string()});
        RunResult r = RunGame(dir, args);
        EXPECT_EQ(r.exitCode, 1) << c.option << " " << c.path << ": " << r.errors;
        EXPECT_THAT(r.errors, HasSubstr(c.path.string()));
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        EXPECT_THAT(ReadAll(goodLog), Not(HasSubstr("Loaded scene"))) << c.option << ": the run started";
        EXPECT_FALSE(fs::exists(dir.path() / "missing")) << c.option;
    }
}

TEST_F(CommandLine, WithoutADisplayTheGameSaysSoInOneLine) {
    RunResult r = RunProgram(dir, RIDGEPORT_BINARY, {"--frames", "3", "--prefs", Prefs()},
                             {{"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}, {}});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.errors, HasSubstr("no display"));
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
}

TEST_F(CommandLine, TheLoadingScreenStartedOnItsOwnGoesOnToTheMainScene) {
    std::string log = (dir.path() / "run.log").string();
    RunResult r =
        RunGame(dir, {"--headless", "--scene", "Loading", "--seconds", "4.5", "--prefs", Prefs(), "--log", log});
    // Under the leak checker a leak at exit is a failed exit too.
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(ReadAll(log), HasSubstr("Loaded scene 'MainMenu'"));
    EXPECT_THAT(r.errors, Not(HasSubstr("not registered")));
}

TEST_F(CommandLine, AGarbagePreferenceFileIsSetAsideAndTheGameStarts) {
    std::ofstream(Prefs(), std::ios::binary) << std::string(512, '\x7f');
    RunResult r = RunGame(dir, {"--headless", "--frames", "5", "--prefs", Prefs()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(r.errors, HasSubstr("damaged"));
    bool setAside = false;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().find("prefs.db.damaged-") == 0) setAside = true;
    }
    EXPECT_TRUE(setAside);
}

TEST_F(CommandLine, AScriptThatQuitsEarlyStillLeavesTheScreenshot) {
    fs::path script = dir.path() / "script.txt";
    std::ofstream(script) << "0.2 key down D\n0.5 quit\n";
    fs::path shot = dir.path() / "out.png";
    RunResult r = RunGame(dir, {"--headless", "--scene", "Sandbox", "--seconds", "30", "--input-script",
                                script.string(), "--screenshot", shot.string(), "--prefs", Prefs()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(ReadAll(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// A real window on a virtual display: the path a player's desktop takes, with its own GL context.
TEST_F(CommandLine, AWindowedRunDrawsIntoARealWindow) {
    const std::string xvfb = "/usr/bin/xvfb-run";
    if (!fs::exists(xvfb)) GTEST_SKIP() << "no virtual display program on this machine";
    fs::path shot = dir.path() / "window.png";
    RunResult r = RunProgram(dir, xvfb,
                             {"-a", "-s", "-screen 0 1280x720x24", RIDGEPORT_BINARY, "--scene", "Sandbox", "--frames",
                              "20", "--screenshot", shot.string(), "--prefs", Prefs()});
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_EQ(ReadAll(shot).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

}  // namespace
}  // namespace rp
