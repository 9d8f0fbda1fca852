/*
 * Runs the built game as a separate process and judges from its log, exit code and error output
 * which data folder it chose and how it reports bad data. Each test works on its own copy of the
 * data in a temporary folder, so files can be broken without touching the source tree. A folder
 * reaches the game through RIDGEPORT_DATA_DIR, which is first dropped from the inherited
 * environment so that a developer's own setting cannot decide a result.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/GameProcess.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunResult;
using test::TempDir;
using ::testing::HasSubstr;

// Runs `program` with `args` and the environment of the tests, less RIDGEPORT_DATA_DIR, plus
// `dataDir` under that name when it is given.
RunResult RunWithData(const TempDir& dir, std::string program, std::vector<std::string> args,
                      const std::string& dataDir = "") {
    test::LaunchOptions environment{{"RIDGEPORT_DATA_DIR"}, {}};
    // An empty `dataDir` leaves the variable unset, not set to nothing, so the game has to find
    // its folder by itself.
    if (!dataDir.empty()) environment.set.emplace_back("RIDGEPORT_DATA_DIR", dataDir);
    return test::RunProgram(dir, std::move(program), std::move(args), environment);
}

class GameData : public ::testing::Test {
protected:
    // The body runs after all members are initialised, so `data` is usable here although it is
    // declared further down.
    GameData() { fs::copy(fs::path(RIDGEPORT_SOURCE_DIR) / "assets" / "data", data, fs::copy_options::recursive); }
    // A short headless run of the game with the data folder `dataDir`, logging to run.log.
    RunResult Run(const std::string& dataDir, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {
            "--headless", "--frames", "5", "--prefs", (dir.path() / "prefs.db").string(), "--log", Log().string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunWithData(dir, RIDGEPORT_BINARY, args, dataDir);
    }
    fs::path Log() const { return dir.path() / "run.log"; }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the whole text is in the
        // file before a game is started on it.
        std::ofstream(data / name, std::ios::binary | std::ios::trunc) << text;
    }

    // `dir` must stay declared before `data`, whose path is built from it.
    TempDir dir;
    const fs::path data = dir.path() / "copy";
};

TEST_F(GameData, ARunSaysWhichDataFolderItReads) {
    RunResult r = Run("");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(ReadAll(Log()),
                HasSubstr("Game data from '" RIDGEPORT_SOURCE_DIR "/assets/data' (the build's default)"));

    // Both runs log to the same path. The text in brackets differs, so a line left from the first
    // run could not satisfy the second check.
    r = Run(data.string());
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(ReadAll(Log()), HasSubstr("Game data from '" + data.string() + "' (RIDGEPORT_DATA_DIR)"));
}

TEST_F(GameData, AMovedGameFindsTheDataBesideIt) {
    // The game folder as a player unpacks it elsewhere: the program with its data beside it.
    const fs::path folder = dir.path() / "Ridgeport";
    fs::create_directories(folder);
    fs::copy_file(RIDGEPORT_BINARY, folder / "ridgeport");
    // This moves the copy, so `data` no longer exists afterwards. The build's default folder is
    // still there, which makes the test show that data beside the program is preferred to it.
    fs::rename(data, folder / "data");
    RunResult r = RunWithData(
        dir, (folder / "ridgeport").string(),
        {"--headless", "--frames", "5", "--prefs", (dir.path() / "prefs.db").string(), "--log", Log().string()});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(ReadAll(Log()), HasSubstr("Game data from '" + (folder / "data").string() + "' (beside the program)"));
}

TEST_F(GameData, BadDataEndsTheRunWithOneLineNamingFileLineAndProblem) {
    struct Case {
        const char* file;
        std::string text;
        std::string says;
    };
    // `says` starts at the colon before the line number, because the path is only known at run
    // time and is put in front in the comparison.
    const std::vector<Case> cases = {
        {"city.json", "{\n  \"citySize\": 1e400\n}", ":2: the number 1e400 is too large or too small to hold"},
        {"characters.json", "[\n  {\"id\": 0,\n   \"price\": -1e999}\n]",
         ":3: the number -1e999 is too large or too small to hold"},
        {"characters.json", std::string(100000, '[') + std::string(100000, ']'),
         ":1: arrays and objects nested more than 64 deep"},
        {"city.json", "{\n  \"seed\": 1,\n  \"seed\": 2\n}", ":3: \"seed\" is given twice (first on line 2)"},
        {"guns.json", "[\n  {\"name\": \"Pistol\"}\n]",
         ":1: the gun list must hold one record for each of the 15 guns (got 1)"},
    };
    for (const Case& c : cases) {
        const std::string original = ReadAll(data / c.file);
        Write(c.file, c.text);
        RunResult r = Run(data.string());
        EXPECT_EQ(r.exitCode, 2) << c.says;
        // The whole error output is compared, so a second line of complaint would fail the case.
        EXPECT_EQ(r.errors, "ridgeport: " + (data / c.file).string() + c.says + "\n");
        // Puts the good file back, so the next case meets one fault only.
        Write(c.file, original);
    }
}

TEST_F(GameData, ADirectoryInPlaceOfAFileIsNamedAsOne) {
    fs::remove(data / "city.json");
    fs::create_directory(data / "city.json");
    RunResult r = Run(data.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "ridgeport: " + (data / "city.json").string() + ": cannot be read: it is a directory\n");

    // The default data is used here because city.json in the copy is still a directory and is a
    // fault of its own.
    r = Run("", {"--input-script", dir.path().string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "ridgeport: cannot read the input script '" + dir.path().string() + "': it is a directory\n");
}

}  // namespace
}  // namespace rp
