#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

extern char** environ;

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using ::testing::HasSubstr;

struct RunResult {
    int exitCode = -1;
    std::string errors;  ///< what the game printed on standard error
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `program` with `args` and the environment of the tests, less RIDGEPORT_DATA_DIR, plus
// `dataDir` under that name when it is given.
RunResult RunProgram(const TempDir& dir, std::string program, std::vector<std::string> args,
                     const std::string& dataDir = "") {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("RIDGEPORT_DATA_DIR=", 0) != 0) env.emplace_back(*e);
    }
    if (!dataDir.empty()) env.push_back("RIDGEPORT_DATA_DIR=" + dataDir);
    std::vector<char*> argv{program.data()}, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    fs::path errors = dir.path() / "stderr.txt";
    pid_t child = fork();
    if (child == 0) {
        int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors)};
}

class GameData : public ::testing::Test {
protected:
    GameData() { fs::copy(fs::path(RIDGEPORT_SOURCE_DIR) / "assets" / "data", data, fs::copy_options::recursive); }
    // A short headless run of the game with the data folder `dataDir`, logging to run.log.
    RunResult Run(const std::string& dataDir, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {
            "--headless", "--frames", "5", "--prefs", (dir.path() / "prefs.db").string(), "--log", Log().string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(dir, RIDGEPORT_BINARY, args, dataDir);
    }
    fs::path Log() const { return dir.path() / "run.log"; }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(data / name, std::ios::binary | std::ios::trunc) << text;
    }

    TempDir dir;
    const fs::path data = dir.path() / "copy";
};

TEST_F(GameData, ARunSaysWhichDataFolderItReads) {
    RunResult r = Run("");
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(ReadAll(Log()),
                HasSubstr("Game data from '" RIDGEPORT_SOURCE_DIR "/assets/data' (the build's default)"));

    r = Run(data.string());
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    EXPECT_THAT(ReadAll(Log()), HasSubstr("Game data from '" + data.string() + "' (RIDGEPORT_DATA_DIR)"));
}

TEST_F(GameData, AMovedGameFindsTheDataBesideIt) {
    // The game folder as a player unpacks it elsewhere: the program with its data beside it.
    const fs::path folder = dir.path() / "Ridgeport";
    fs::create_directories(folder);
    fs::copy_file(RIDGEPORT_BINARY, folder / "ridgeport");
    fs::rename(data, folder / "data");
    RunResult r = RunProgram(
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
    const std::vector<Case> cases = {
        {"city.json", "{\n  \"citySize\": 1e400\n}", ":2: the number 1e400 is too large or too small to hold"},
        {"characters.json", "[\n  {\"id\": 0,\n   \"price\": -1e999}\n]",
         ":3: the number -1e999 is too large or too small to hold"},
        {"characters.json", std::string(100000, '[') + std::string(100000, ']'),
         ":1: arrays and objects nested more than 64 deep"},
        {"city.json", "{\n  \"seed\": 1,\n  \"seed\": 2\n}", ":3: \"seed\" is given twice (first on line 2)"},
    };
    for (const Case& c : cases) {
        const std::string original = ReadAll(data / c.file);
        Write(c.file, c.text);
        RunResult r = Run(data.string());
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_EQ(r.errors, "ridgeport: " + (data / c.file).string() + c.says + "\n");
        Write(c.file, original);
    }
}

TEST_F(GameData, ADirectoryInPlaceOfAFileIsNamedAsOne) {
    fs::remove(data / "city.json");
    fs::create_directory(data / "city.json");
    RunResult r = Run(data.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "ridgeport: " + (data / "city.json").string() + ": cannot be read: it is a directory\n");

    r = Run("", {"--input-script", dir.path().string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.errors, "ridgeport: cannot read the input script '" + dir.path().string() + "': it is a directory\n");
}

}  // namespace
}  // namespace rp
