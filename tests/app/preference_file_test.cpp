#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/app/GameProcess.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadAll;
using test::TempDir;
using ::testing::HasSubstr;

struct PrefsRun {
    int exitCode = -1;
    bool timedOut = false;
    std::vector<std::string> prefsLines;  ///< what the game said on standard error about its preferences
};

// A short headless run of the game with `--prefs prefs`, killed if it is still going after a
// minute: a start that hangs is one of the faults these tests look for.
PrefsRun RunGameWithPrefs(const fs::path& errorsFolder, const std::string& prefs, bool unprivileged = false) {
    test::Process game(RIDGEPORT_BINARY, {"--headless", "--frames", "5", "--prefs", prefs}, errorsFolder / "stderr.txt",
                       {{}, {}, unprivileged});
    test::RunResult r = game.WaitAtMost(std::chrono::seconds(60));
    PrefsRun result{r.exitCode, r.timedOut, {}};
    std::istringstream lines(r.errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("Preferences") != std::string::npos) result.prefsLines.push_back(line);
    }
    return result;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

// `--prefs /dev/null` run as root used to rename the system's null device aside and put a
// database in its place; a FIFO hung the start before any output.
TEST(PreferenceFileOnTheCommandLine, APathThatIsNotARegularFileIsRefusedWithOneLineAndLeftAsItWas) {
    struct Case {
        const char* what;
        int (*make)(const char* path);  ///< 0 on success
    };
    const Case cases[] = {
        {"a FIFO", [](const char* p) { return mkfifo(p, 0644); }},
        {"a character device", [](const char* p) { return mknod(p, S_IFCHR | 0644, makedev(1, 3)); }},
        {"a folder", [](const char* p) { return mkdir(p, 0755); }},
        {"a link to nothing", [](const char* p) { return symlink("gone.db", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::path target = dir.path() / "prefs.db";
        if (c.make(target.c_str()) != 0) {
            ASSERT_EQ(errno, EPERM) << std::strerror(errno);
            std::printf("skipped %s: this machine does not let the test make one\n", c.what);
            continue;
        }
        struct stat before {};
        ASSERT_EQ(lstat(target.c_str(), &before), 0);
        std::set<std::string> namesBefore = Names(dir.path());

        PrefsRun r = RunGameWithPrefs(dir.path(), target.string());
        ASSERT_FALSE(r.timedOut) << "the start hung";
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_EQ(r.prefsLines.size(), 1u) << Joined(r.prefsLines);
        EXPECT_THAT(r.prefsLines[0], HasSubstr(c.what));
        EXPECT_THAT(r.prefsLines[0], HasSubstr(target.string()));
        struct stat after {};
        ASSERT_EQ(lstat(target.c_str(), &after), 0) << "it is still where it was";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        namesBefore.insert("stderr.txt");
        EXPECT_EQ(Names(dir.path()), namesBefore) << "nothing was renamed or made beside it";
    }
}

// A store the player may read but not write (here a folder without write permission, shown to a
// user without root's powers): the run starts from it, says once that changes stay in memory, and
// leaves the folder as it was.
TEST(PreferenceFileOnTheCommandLine, AStoreInAFolderTheGameMayNotWriteIsReadAndLeftUntouched) {
    TempDir dir;
    fs::path folder = dir.path() / "saves";
    fs::create_directory(folder);
    fs::path prefs = folder / "prefs.db";
    PrefsRun first = RunGameWithPrefs(dir.path(), prefs.string());
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_TRUE(fs::exists(prefs));
    fs::permissions(prefs, fs::perms(0644));
    fs::permissions(folder, fs::perms(0555));
    fs::permissions(dir.path(), fs::perms(0777));
    std::string bytes = ReadAll(prefs);
    std::set<std::string> names = Names(folder);

    PrefsRun r = RunGameWithPrefs(dir.path(), prefs.string(), true);
    fs::permissions(folder, fs::perms(0755));
    ASSERT_NE(r.exitCode, 126) << "could not run the game as a user without root's powers";
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.prefsLines.size(), 1u) << Joined(r.prefsLines);
    EXPECT_THAT(r.prefsLines[0], HasSubstr("cannot be written"));
    EXPECT_THAT(r.prefsLines[0], HasSubstr("reads them"));
    EXPECT_TRUE(ReadAll(prefs) == bytes) << "the store was not changed";
    EXPECT_EQ(Names(folder), names);
}

// A preference file that another program shaped (here a view where the table should be) is set
// aside at start with a line saying why, and the next run finds a store it can use.
TEST(PreferenceFileOnTheCommandLine, AStoreOfTheWrongShapeIsSetAsideAtStartAndTheNextRunIsQuiet) {
    TempDir dir;
    fs::path prefs = dir.path() / "prefs.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(key TEXT PRIMARY KEY, value); INSERT INTO t VALUES('Cash', 500);"
                           "CREATE VIEW prefs AS SELECT key, value FROM t;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string original = ReadAll(prefs);

    PrefsRun r = RunGameWithPrefs(dir.path(), prefs.string());
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.prefsLines.size(), 1u) << Joined(r.prefsLines);
    EXPECT_THAT(r.prefsLines[0], HasSubstr("cannot be used"));
    EXPECT_THAT(r.prefsLines[0], HasSubstr("view"));
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().rfind("prefs.db.unusable-", 0) == 0) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadAll(aside[0]) == original) << "the file set aside is the one that was there";

    PrefsRun next = RunGameWithPrefs(dir.path(), prefs.string());
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_TRUE(next.prefsLines.empty()) << Joined(next.prefsLines);
}

}  // namespace
}  // namespace rp
