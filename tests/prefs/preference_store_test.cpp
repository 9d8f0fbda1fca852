#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/app/DebugLog.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempDir.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

DebugLogSettings Quiet() { return DebugLogSettings{false, {}, true}; }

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
