#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/app/DebugLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"
#include "tests/support/Unprivileged.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::Names;
using test::ReadAll;
using test::TempDir;
using ::testing::HasSubstr;

DebugLogSettings Quiet() { return DebugLogSettings{false, {}, true}; }

// Runs SQL on a file the way another program would.
void Execute(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs `body` in a child process as a user without root's powers; returns what went wrong there,
// empty when nothing did.
std::string AsUnprivilegedUser(const std::function<std::string()>& body) {
    int report[2];
    if (pipe(report) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        std::string failures = test::BecomeUnprivileged() ? body() : "could not leave root";
        ssize_t written = write(report[1], failures.data(), failures.size());
        _exit(written == static_cast<ssize_t>(failures.size()) ? 0 : 1);
    }
    close(report[1]);
    std::string failures;
    char buf[256];
    for (ssize_t got; (got = read(report[0], buf, sizeof buf)) > 0;)
        failures.append(buf, static_cast<std::size_t>(got));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += " (the child did not finish)";
    return failures;
}

TEST(PreferenceStore, AbsentKeysAndKeysOfTheOtherTypeReadAsTheReadersDefault) {
    DebugLog log(Quiet());
    PreferenceStore store(":memory:", log);
    EXPECT_EQ(store.GetInt("Cash"), 0);
    EXPECT_EQ(store.GetInt("SFX_On", 1), 1);
    EXPECT_EQ(store.GetString("Consent"), "");
    EXPECT_FALSE(store.HasKey("Cash"));

    store.SetString("FirstTime", "False");
    store.SetInt("Cash", 250);
    EXPECT_EQ(store.GetInt("FirstTime", 7), 7);
    EXPECT_EQ(store.GetString("Cash", "none"), "none");
    EXPECT_EQ(store.GetInt("cash", -1), -1) << "keys are case-sensitive";

    store.SetInt("FirstTime", 3);
    EXPECT_EQ(store.GetInt("FirstTime"), 3) << "a write replaces the value whatever its type";
    EXPECT_EQ(store.GetString("FirstTime"), "");
}

TEST(PreferenceStore, ValuesSurviveReopeningTheFile) {
    TempDir dir;
    fs::path file = dir.path() / "nested" / "prefs.db";
    {
        DebugLog log(Quiet());
        PreferenceStore store(file.string(), log);
        store.SetInt("Cash", -2147483647 - 1);
        store.SetInt("LevelCompletedStory3", 1);
        store.SetString("Selected_mode_Name", "Story ✓");
    }
    DebugLog log(Quiet());
    PreferenceStore store(file.string(), log);
    EXPECT_EQ(store.GetInt("Cash"), -2147483647 - 1);
    EXPECT_EQ(store.GetInt("LevelCompletedStory3"), 1);
    EXPECT_EQ(store.GetString("Selected_mode_Name"), "Story ✓");
    EXPECT_TRUE(log.captured().empty());
}

TEST(PreferenceStore, ADamagedFileIsMovedAsideWithOneLineAndTheGameStartsEmpty) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    const std::string garbage(4096, '\x5a');
    std::ofstream(file, std::ios::binary) << garbage;
    std::ofstream(file.string() + "-wal", std::ios::binary) << "not a journal";

    DebugLog log(Quiet());
    PreferenceStore store(file.string(), log);
    EXPECT_EQ(store.GetInt("Cash"), 0);
    store.SetInt("Cash", 10);
    EXPECT_EQ(store.GetInt("Cash"), 10);

    ASSERT_TRUE(store.setAside().has_value());
    fs::path aside = *store.setAside();
    EXPECT_NE(aside.filename().string().find("damaged"), std::string::npos);
    std::ifstream kept(aside, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, garbage) << "the damaged file is kept as it was";
    EXPECT_TRUE(fs::exists(aside.string() + "-wal"));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].find("damaged"), std::string::npos);
}

TEST(PreferenceStore, ADatabaseWithScrambledPagesIsAlsoSetAside) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    {
        DebugLog log(Quiet());
        PreferenceStore store(file.string(), log);
        for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    ASSERT_GT(fs::file_size(file), 8192u);
    {
        // Keep the header, scramble the pages behind it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        std::string junk(4096, '\x3c');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    DebugLog log(Quiet());
    PreferenceStore store(file.string(), log);
    EXPECT_TRUE(store.setAside().has_value());
    EXPECT_EQ(store.GetString("Key1"), "");
    store.SetInt("Cash", 1);
    EXPECT_EQ(store.GetInt("Cash"), 1);
}

TEST(PreferenceStore, AnUnusableLocationFallsBackToMemoryWithOneLine) {
    TempDir dir;
    fs::path blocker = dir.path() / "file";
    std::ofstream(blocker) << "x";
    DebugLog log(Quiet());
    PreferenceStore store((blocker / "prefs.db").string(), log);
    store.SetInt("Cash", 5);
    EXPECT_EQ(store.GetInt("Cash"), 5);
    EXPECT_EQ(log.captured().size(), 1u);
}

// Only a regular file, or nothing at all, may become the store. Anything else is left exactly as it
// was: renaming a device aside would take it from the system, and a FIFO would hang the start.
TEST(PreferenceStore, APathThatIsNotARegularFileIsLeftAloneAndTheRunKeepsItsValuesInMemory) {
    struct Case {
        const char* what;
        std::function<int(const fs::path&)> make;  ///< 0 on success, else errno
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { return mkfifo(p.c_str(), 0644) == 0 ? 0 : errno; }},
        {"a folder", [](const fs::path& p) { return mkdir(p.c_str(), 0755) == 0 ? 0 : errno; }},
        {"a link to nothing", [](const fs::path& p) { return symlink("missing.db", p.c_str()) == 0 ? 0 : errno; }},
        {"a character device",
         [](const fs::path& p) { return mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0 ? 0 : errno; }},
    };
    // The store used to open a FIFO for reading and wait there for a writer forever.
    alarm(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::path file = dir.path() / "prefs.db";
        if (int err = c.make(file); err != 0) {
            ASSERT_EQ(err, EPERM) << "making " << c.what << ": " << std::strerror(err);
            std::printf("skipped %s: this machine does not let the test make one\n", c.what);
            continue;
        }
        struct stat before {};
        ASSERT_EQ(lstat(file.c_str(), &before), 0);

        DebugLog log(Quiet());
        {
            PreferenceStore store(file.string(), log);
            store.SetInt("Cash", 40);
            EXPECT_EQ(store.GetInt("Cash"), 40);
            EXPECT_FALSE(store.savesChanges());
            EXPECT_TRUE(store.path().empty());
            EXPECT_FALSE(store.setAside().has_value());
        }
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_THAT(log.captured()[0], HasSubstr(c.what));
        struct stat after {};
        ASSERT_EQ(lstat(file.c_str(), &after), 0) << "the path is still there";
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"prefs.db"}) << "nothing was renamed or made beside it";
    }
    alarm(0);
}

// A player's store in a folder the game may not write (a read-only mount, another user's home):
// its values are still the player's, so the run starts from them, and keeps its own changes in
// memory. Shown to a user without root's powers, since root may write anywhere.
TEST(PreferenceStore, AStoreInAFolderTheGameMayNotWriteIsReadAndThisRunsChangesStayInMemory) {
    struct Case {
        const char* name;
        bool leftByAKilledWriter;  ///< the values are still in the write-ahead log beside the file
    };
    for (const Case& c : {Case{"closed cleanly", false}, Case{"left by a killed writer", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path folder = dir.path() / "saves";
        fs::path file = folder / "prefs.db";
        fs::create_directory(folder);
        pid_t writer = fork();
        if (writer == 0) {
            {
                DebugLog log(Quiet());
                PreferenceStore store(file.string(), log);
                store.SetInt("Cash", 1200);
                store.SetString("Selected_mode_Name", "Story");
                if (c.leftByAKilledWriter) raise(SIGKILL);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(writer, &status, 0);
        ASSERT_EQ(fs::exists(file.string() + "-wal"), c.leftByAKilledWriter);
        for (const std::string& name : Names(folder)) fs::permissions(folder / name, fs::perms(0644));
        fs::permissions(folder, fs::perms(0555));
        fs::permissions(dir.path(), fs::perms(0755));
        std::set<std::string> namesBefore = Names(folder);
        std::string bytesBefore = ReadAll(file);

        std::string failures = AsUnprivilegedUser([&] {
            std::string wrong;
            DebugLog log(Quiet());
            PreferenceStore store(file.string(), log);
            if (store.GetInt("Cash") != 1200) wrong += fmt::format("Cash read {}; ", store.GetInt("Cash"));
            if (store.GetString("Selected_mode_Name") != "Story") wrong += "the mode name was not read; ";
            store.SetInt("Cash", 1300);
            if (store.GetInt("Cash") != 1300) wrong += "this run's write was not kept; ";
            if (store.savesChanges()) wrong += "it claims to save changes; ";
            if (store.path() != file) wrong += "it forgot where the values came from; ";
            if (log.captured().size() != 1 || !log.Contains("cannot be written") || !log.Contains("in memory")) {
                for (const std::string& line : log.captured()) wrong += "logged: " + line + "; ";
                if (log.captured().empty()) wrong += "nothing was logged; ";
            }
            return wrong;
        });
        fs::permissions(folder, fs::perms(0755));
        EXPECT_EQ(failures, "");
        EXPECT_TRUE(ReadAll(file) == bytesBefore) << "the file was not touched";
        EXPECT_EQ(Names(folder), namesBefore);
    }
}

// A file of the right kind but of a shape the game's statements cannot use is set aside, whole,
// and saving goes on in a fresh store; the line at start says what was wrong.
TEST(PreferenceStore, AStoreOfTheWrongShapeIsSetAsideAndTheRunStartsFreshAndSaves) {
    struct Case {
        const char* shape;
        const char* sql;
        const char* says;
    };
    const Case cases[] = {
        {"a view",
         "CREATE TABLE t(key TEXT PRIMARY KEY, value); INSERT INTO t VALUES('Cash', 5);"
         "CREATE VIEW prefs AS SELECT key, value FROM t;",
         "view"},
        {"other columns", "CREATE TABLE prefs(name TEXT PRIMARY KEY, amount); INSERT INTO prefs VALUES('Cash', 5);",
         "name, amount"},
        {"no unique key", "CREATE TABLE prefs(key TEXT, value); INSERT INTO prefs VALUES('Cash', 5);", "UNIQUE"},
        {"an index by the name", "CREATE TABLE t(a); CREATE INDEX prefs ON t(a);", "index"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        TempDir dir;
        fs::path file = dir.path() / "prefs.db";
        Execute(file, c.sql);
        std::string original = ReadAll(file);
        {
            DebugLog log(Quiet());
            PreferenceStore store(file.string(), log);
            ASSERT_EQ(log.captured().size(), 1u);
            EXPECT_THAT(log.captured()[0], HasSubstr("cannot be used"));
            EXPECT_THAT(log.captured()[0], HasSubstr(c.says));
            ASSERT_TRUE(store.setAside().has_value());
            EXPECT_THAT(store.setAside()->filename().string(), HasSubstr("unusable"));
            EXPECT_TRUE(ReadAll(*store.setAside()) == original) << "the store is kept as it was";
            EXPECT_TRUE(store.savesChanges());
            EXPECT_EQ(store.GetInt("Cash", -1), -1);
            store.SetInt("Cash", 9);
            EXPECT_EQ(log.captured().size(), 1u) << log.captured().back();
        }
        DebugLog log(Quiet());
        PreferenceStore store(file.string(), log);
        EXPECT_EQ(store.GetInt("Cash"), 9);
        EXPECT_TRUE(log.captured().empty());
    }
}

// A write that fails says so every time, with the key and SQLite's own reason; a later success
// does not hide an earlier loss.
TEST(PreferenceStore, EveryFailedWriteIsLoggedWithItsKeyAndTheReason) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    DebugLog log(Quiet());
    PreferenceStore store(file.string(), log);
    store.SetInt("Cash", 10);
    // Stands in for a store that refuses writes while the game runs (a full disk, a lock held
    // elsewhere) with a reason of its own.
    Execute(file, "CREATE TRIGGER refuse BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no room for it'); END;");
    store.SetInt("Cash", 20);
    store.SetString("Consent", "True");
    ASSERT_EQ(log.captured().size(), 2u);
    EXPECT_THAT(log.captured()[0], HasSubstr("'Cash'"));
    EXPECT_THAT(log.captured()[1], HasSubstr("'Consent'"));
    for (const std::string& line : log.captured()) EXPECT_THAT(line, HasSubstr("no room for it"));
    EXPECT_EQ(store.GetInt("Cash"), 10) << "the value stored is the last one that was saved";
}

// A writer process is killed in the middle of a stream of writes; every write that had returned
// must be there when the store is opened again.
TEST(PreferenceStore, SurvivesTheWriterBeingKilled) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    int ack[2];
    ASSERT_EQ(pipe(ack), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ack[0]);
        DebugLog log(Quiet());
        PreferenceStore store(file.string(), log);
        for (int i = 0;; ++i) {
            store.SetInt("Key" + std::to_string(i), i * 3);
            store.SetString("Text" + std::to_string(i), std::to_string(i));
            if (write(ack[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(ack[1]);
    int last = -1;
    for (int got = 0; got < 60; ++got) {
        ASSERT_EQ(read(ack[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Drain acknowledgements that were written before the kill landed.
    int more;
    while (read(ack[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more)) last = more;
    close(ack[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    DebugLog log(Quiet());
    PreferenceStore store(file.string(), log);
    EXPECT_FALSE(store.setAside().has_value());
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(store.GetInt("Key" + std::to_string(i), -1), i * 3) << "write " << i << " was lost";
        ASSERT_EQ(store.GetString("Text" + std::to_string(i)), std::to_string(i));
    }
}

}  // namespace
}  // namespace rp
