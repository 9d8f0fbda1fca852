#include <filesystem>
#include <optional>
#include <string>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "platform/prefs/WalCheckpointer.h"
#include "tests/support/TempDir.h"

namespace rp {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// What the database file alone says "Cash" is, ignoring any log beside it: what a power cut
// would leave once the log's unsynced tail is gone.
std::optional<int> CashInTheFileAlone(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string uri = "file:" + file.string() + "?immutable=1";
    std::optional<int> cash;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Cash';", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW) {
            cash = sqlite3_column_int(q, 0);
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return cash;
}

// The game's connection stays open meanwhile, as it does all through a run, so the log is not
// folded into the file by a connection closing.
TEST(WalCheckpointer, CommittedWritesReachTheFileBeforeItStops) {
    TempDir dir;
    fs::path file = dir.path() / "prefs.db";
    sqlite3* game = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &game), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(game,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                           "INSERT INTO prefs VALUES('Cash', 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(CashInTheFileAlone(file), std::nullopt) << "the write is only in the log so far";
    {
        WalCheckpointer checkpointer(file.string());
        checkpointer.Committed();
        ASSERT_EQ(sqlite3_exec(game, "UPDATE prefs SET value = 8 WHERE key = 'Cash';", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        checkpointer.Committed();
    }
    EXPECT_EQ(CashInTheFileAlone(file), 8);
    sqlite3_close(game);
}

}  // namespace
}  // namespace rp
