/*
 * Keeps key-value preferences in one SQLite table and decides at construction where that table
 * lives. The path is inspected, then opened and checked. The result is a store that saves to the
 * file, a memory copy of a file that cannot be written, a fresh file after the old one is moved
 * aside, or an empty memory store. Each of these ends in the same handles, db_, upsert_ and
 * select_, so the getters and setters need not know which it was. Connect and OpenInMemory both
 * begin with Close, so one store never holds two sets of handles.
 */
#include "platform/prefs/PreferenceStore.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <sqlite3.h>

#include "platform/app/DebugLog.h"
#include "platform/app/Engine.h"
#include "platform/prefs/WalCheckpointer.h"

namespace rp {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps an integer as an integer and a text as a
// text. GetInt and GetString depend on that when they test the column type.
constexpr const char* kCreateTable = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
// ON CONFLICT(key) compiles only if key is unique in the table, which PrepareStatements uses as a
// test of the table's shape.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1;";

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// These codes lead to a second attempt that only reads, so a file that cannot be opened for
// writing is not given up at once.
bool IsNoWriting(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
}

// SQLite's words for the last failure, with the system's when the disk or the folder said no.
std::string Reason(sqlite3* db, int code) {
    // The detailed message belongs to the connection, so this has to run before Close. Without a
    // connection only the general text for the code is left.
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    int primary = code & 0xff;
    // The system's error is added only for codes that can stem from a system call, giving for
    // example "unable to open database file (Permission denied)". For other codes it could be left
    // over from something unrelated.
    bool fromSystem = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY ||
                      primary == SQLITE_FULL || primary == SQLITE_PERM;
    if (int err = db ? sqlite3_system_errno(db) : 0; fromSystem && err != 0) {
        reason += fmt::format(" ({})", std::strerror(err));
    }
    return reason;
}

// A file name as SQLite reads it inside a "file:" address.
std::string UriPath(const std::string& path) {
    std::string out;
    // Bytes are taken as unsigned so that those above 127 give two hex digits. A '?' would
    // otherwise start the query part and cut the name short: "a b?.db" becomes "a%20b%3F.db".
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::strchr("/-_.~", c) != nullptr;
        out += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return out;
}

// SQLite calls this on the committing thread after a commit reaches the write-ahead log, so it
// only flags the work. Any result but SQLITE_OK would be handed back as an error of the statement
// that committed.
int OnCommit(void* checkpointer, sqlite3*, const char*, int) {
    static_cast<WalCheckpointer*>(checkpointer)->Committed();
    return SQLITE_OK;
}

}  // namespace

// An empty variable counts as unset. With neither variable usable the path starts at the current
// directory.
fs::path PreferenceStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "ridgeport" / "prefs.db";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "ridgeport" / "prefs.db";
}

PreferenceStore::PreferenceStore(const std::string& path, DebugLog& log) : log_(log) {
    if (path == ":memory:") {
        OpenInMemory();
        return;
    }
    path_ = path.empty() ? DefaultPath() : fs::path(path);
    std::error_code ec;
    // A failure is not reported here: without the folder no file can be made, and OpenFile logs
    // that. A bare name such as "prefs.db" has no parent to create.
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
    if (!OpenFile()) {
        // An empty path_ is how path() tells callers that the values come from no file. It is
        // cleared only now because OpenFile's log lines name it.
        path_.clear();
        OpenInMemory();
    }
}

PreferenceStore::~PreferenceStore() { Close(); }

// Returns true when the open store holds what was at path_ or a fresh file replaces it, which
// includes a read-only copy in memory. On false the constructor falls back to an empty memory
// store.
bool PreferenceStore::OpenFile() {
    PreferenceFileCheck check = InspectPreferenceFile(path_);
    switch (check.kind) {
        case PreferenceFileCheck::Kind::Other:
            log_.Write(LogLevel::Error,
                       fmt::format("Preferences at '{}': this is {}, not a file the game can keep them in; this "
                                   "run keeps them in memory only",
                                   path_.string(), check.what));
            return false;
        case PreferenceFileCheck::Kind::Absent:
            return OpenFresh();
        case PreferenceFileCheck::Kind::Regular:
            break;
    }
    // Connect compares the path against identity_, so it must be set before the call.
    identity_ = check.identity;
    Opened found = check.looksLikeDatabase ? Connect(SQLITE_OPEN_READWRITE, path_.string())
                                           : Opened{Verdict::Damaged, "it does not start like a database"};
    switch (found.verdict) {
        case Verdict::Ok:
            break;
        case Verdict::Damaged:
        case Verdict::Unusable:
            return SetAsideAndOpenFresh(found);
        case Verdict::ReadOnly:
            return OpenReadOnlyCopy(found.reason);
        // Failed says nothing about the contents, since a lock held too long also ends here, so
        // the file stays where it is.
        case Verdict::Failed:
            Close();
            log_.Write(LogLevel::Error,
                       fmt::format("Preferences at '{}' cannot be opened ({}); this run keeps them in memory only",
                                   path_.string(), found.reason));
            return false;
    }
    StartSaving();
    return true;
}

// Serves both a path with nothing there and one just cleared by SetAsideAndOpenFresh. The new file
// is empty, so Connect finds no table and creates it. Any verdict but Ok, ReadOnly included, means
// memory only.
bool PreferenceStore::OpenFresh() {
    std::string error;
    std::optional<FileIdentity> made = CreatePreferenceFile(path_, error);
    if (made) identity_ = *made;
    Opened opened = made ? Connect(SQLITE_OPEN_READWRITE, path_.string()) : Opened{Verdict::Failed, error};
    if (opened.verdict != Verdict::Ok) {
        Close();
        log_.Write(LogLevel::Error,
                   fmt::format("Preferences cannot be kept at '{}' ({}); this run keeps them in memory only",
                               path_.string(), opened.reason));
        return false;
    }
    StartSaving();
    return true;
}

// Runs after Connect has switched the file to write-ahead mode. Setting the hook replaces SQLite's
// automatic checkpoint, which would otherwise run inside a write. The hook holds a plain pointer,
// so nothing may be committed on db_ once checkpointer_ is gone.
void PreferenceStore::StartSaving() {
    savesChanges_ = true;
    checkpointer_ = std::make_unique<WalCheckpointer>(path_.string());
    sqlite3_wal_hook(db_, OnCommit, checkpointer_.get());
}

bool PreferenceStore::SetAsideAndOpenFresh(const Opened& found) {
    // The connection must let go before the move, or SQLite would go on working with journal files
    // under the old name.
    Close();
    bool damaged = found.verdict == Verdict::Damaged;
    std::string error;
    std::optional<fs::path> aside = MovePreferenceFileAside(path_, identity_, damaged ? "damaged" : "unusable", error);
    if (!aside) {
        log_.Write(LogLevel::Error, fmt::format("Preferences at '{}' are {} ({}) and could not be moved aside ({}); "
                                                "this run keeps them in memory only",
                                                path_.string(), damaged ? "damaged" : "unusable", found.reason, error));
        return false;
    }
    setAside_ = *aside;
    log_.Write(LogLevel::Error,
               fmt::format("Preferences at '{}' {} ({}); moved them to '{}' and started with empty preferences",
                           path_.string(), damaged ? "were damaged" : "cannot be used", found.reason, aside->string()));
    // This can still fail; setAside_ then stays set while the run goes on in memory.
    return OpenFresh();
}

// Opens the file again for reading only and copies its rows into a memory store. It returns true
// with savesChanges_ false, and path_ is kept because the values did come from that file.
bool PreferenceStore::OpenReadOnlyCopy(const std::string& whyReadOnly) {
    Close();
    Opened found = Connect(SQLITE_OPEN_READONLY, path_.string());
    // Reading a store in write-ahead mode needs a shared-memory file beside it. Where none can be
    // made, the file alone is the whole truth only while no log with writes in it sits beside it.
    if ((found.verdict == Verdict::ReadOnly || found.verdict == Verdict::Failed) && !HasWriteAheadLog(path_)) {
        // With immutable=1 SQLite takes no locks and ignores any log, so it needs no helper files.
        // It would also miss writes still in a log, hence the check above.
        found = Connect(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, "file:" + UriPath(path_.string()) + "?immutable=1");
    }
    if (found.verdict == Verdict::Damaged || found.verdict == Verdict::Unusable) {
        Close();
        log_.Write(
            LogLevel::Error,
            fmt::format("Preferences at '{}' are {} ({}) and cannot be moved aside where the game may not "
                        "write; this run starts with empty preferences in memory",
                        path_.string(), found.verdict == Verdict::Damaged ? "damaged" : "unusable", found.reason));
        return false;
    }
    if (found.verdict != Verdict::Ok) {
        Close();
        log_.Write(LogLevel::Error, fmt::format("Preferences at '{}' can neither be written ({}) nor read ({}); this "
                                                "run keeps them in memory only",
                                                path_.string(), whyReadOnly, found.reason));
        return false;
    }

    // Taking the file's connection out of db_ keeps the Close inside OpenInMemory from closing it
    // before its rows are read. The members then refer to the memory store.
    sqlite3* file = std::exchange(db_, nullptr);
    sqlite3_finalize(std::exchange(upsert_, nullptr));
    sqlite3_finalize(std::exchange(select_, nullptr));
    OpenInMemory();
    sqlite3_stmt* rows = nullptr;
    // Preparing fails if the file has no table yet, since a read-only connection does not create
    // one. The memory store then simply starts empty.
    if (sqlite3_prepare_v2(file, "SELECT key, value FROM prefs;", -1, &rows, nullptr) == SQLITE_OK) {
        sqlite3_exec(db_, "BEGIN;", nullptr, nullptr, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Binding the column value as it is keeps its type. Going around SetInt and SetString
            // also leaves revision_ unmoved by the copy.
            sqlite3_bind_value(upsert_, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(upsert_, 2, sqlite3_column_value(rows, 1));
            sqlite3_step(upsert_);
            // A statement that has been stepped refuses new bindings until it is reset.
            sqlite3_reset(upsert_);
        }
        sqlite3_clear_bindings(upsert_);
        sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(file);
    log_.Write(LogLevel::Warning, fmt::format("Preferences at '{}' cannot be written ({}); this run reads them and "
                                              "keeps its changes in memory",
                                              path_.string(), whyReadOnly));
    return true;
}

// Opens `name`, which may be a "file:" address, and judges what is there. On any verdict but Ok
// the connection may still be open, so the caller has to Close it.
PreferenceStore::Opened PreferenceStore::Connect(int flags, const std::string& name) {
    Close();
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own locking, so two threads must not use
    // this store at the same time. The checkpointer has a connection of its own for that reason.
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Judged(rc);
    // Checked before SQLite reads anything: a FIFO swapped in since the path was looked at would
    // hang the first read.
    if (!StillNames(path_, identity_)) return {Verdict::Failed, "the file was replaced while it was being opened"};
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another connection is waited on for up to two seconds; after that SQLITE_BUSY
    // comes back, and Judged makes it Failed.
    sqlite3_busy_timeout(db_, 2000);

    bool writing = (flags & SQLITE_OPEN_READWRITE) != 0;
    // SQLite may open a write-protected file for reading even when asked for writing, and still
    // report success, so the connection has to be asked.
    if (writing && sqlite3_db_readonly(db_, "main") == 1) return {Verdict::ReadOnly, "the file is read-only"};

    // Only reading until the file is judged fit: one that is set aside must be kept as it was.
    sqlite3_stmt* check = nullptr;
    // The check yields a single row "ok" or rows describing problems, of which the first becomes
    // the reason. A file that is no database fails with an error code instead, and Judged sorts
    // that.
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Judged(rc);
    rc = sqlite3_step(check);
    std::string result = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                             ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                             : "";
    sqlite3_finalize(check);
    if (rc == SQLITE_ROW && result != "ok") return {Verdict::Damaged, result};
    if (rc != SQLITE_ROW) return Judged(rc);
    bool absent = false;
    Opened table = CheckTable(absent);
    if (table.verdict != Verdict::Ok) return table;

    if (writing) {
        // Commits append to the write-ahead log without waiting for the disk: they survive the
        // game being killed, and WalCheckpointer syncs them soon after (see the class comment).
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        // CheckTable skips the statements when there is no table, as they would not compile. They
        // are prepared here once the table exists.
        if (rc == SQLITE_OK && absent) rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Judged(rc);
        if (absent) table = PrepareStatements();
    }
    return table;
}

// The table must be one the game's two statements work on; anything else found under its name
// (a view, other columns, no unique key) is a store made by something else. A store that was
// never written has no table yet: `absent`.
PreferenceStore::Opened PreferenceStore::CheckTable(bool& absent) {
    sqlite3_stmt* q = nullptr;
    // SQLite ignores case in table names, so one called "Prefs" is the same table to the
    // statements and must be found too.
    int rc =
        sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE;", -1, &q, nullptr);
    if (rc != SQLITE_OK) return Judged(rc);
    rc = sqlite3_step(q);
    std::string type = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0)) : "";
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Judged(rc);
    absent = rc == SQLITE_DONE;
    if (absent) return {Verdict::Ok, {}};
    if (type != "table") {
        return {Verdict::Unusable, fmt::format("'prefs' is {} {}, not a table", type == "index" ? "an" : "a", type)};
    }

    std::vector<std::string> columns;
    // Unlike table_info, table_xinfo also lists hidden and generated columns, so a table with one
    // of those is refused as well.
    rc = sqlite3_prepare_v2(db_, "SELECT lower(name) FROM pragma_table_xinfo('prefs');", -1, &q, nullptr);
    if (rc != SQLITE_OK) return Judged(rc);
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) return Judged(rc);
    // Comparing sets makes column order irrelevant: (value, key) passes, while (key, value, extra)
    // does not.
    if (std::set<std::string>(columns.begin(), columns.end()) != std::set<std::string>{"key", "value"} ||
        columns.size() != 2) {
        std::string names;
        for (const std::string& c : columns) names += (names.empty() ? "" : ", ") + c;
        return {Verdict::Unusable, fmt::format("its 'prefs' table has the columns {}, not key and value", names)};
    }
    return PrepareStatements();
}

// Compiling is itself the last test of the table: without a unique key the upsert is rejected and
// the store is Unusable. If only the second statement fails, Close frees the first.
PreferenceStore::Opened PreferenceStore::PrepareStatements() {
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr) != SQLITE_OK) {
        return {Verdict::Unusable, sqlite3_errmsg(db_)};
    }
    return {Verdict::Ok, {}};
}

// Needs db_ still open for the message. A code in neither group, such as SQLITE_BUSY, becomes
// Failed, so it never gets a file moved aside.
PreferenceStore::Opened PreferenceStore::Judged(int code) const {
    Verdict v = IsDamage(code) ? Verdict::Damaged : IsNoWriting(code) ? Verdict::ReadOnly : Verdict::Failed;
    return {v, Reason(db_, code)};
}

// If even this fails, the statements stay null: getters then return their fallback and setters log
// that nothing was saved.
void PreferenceStore::OpenInMemory() {
    Close();
    savesChanges_ = false;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) return;
    sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr);
}

void PreferenceStore::Close() {
    // The checkpointer's connection goes first: the last connection to close syncs and removes
    // the log, and that must be the game's own.
    if (checkpointer_) {
        if (std::optional<std::string> failure = checkpointer_->Stop())
            log_.Write(LogLevel::Error, fmt::format("Preferences at '{}': {}", path_.string(), *failure));
        checkpointer_.reset();
    }
    // Statements go before the connection, because sqlite3_close_v2 puts off the real close while
    // one is left. Swapping in null lets Close run any number of times.
    sqlite3_finalize(std::exchange(upsert_, nullptr));
    sqlite3_finalize(std::exchange(select_, nullptr));
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

// Expects key and value already bound to upsert_. Outside a transaction the single step is also
// the commit. A failure is logged and not returned, so the setters' callers do not learn of it.
void PreferenceStore::Commit(std::string_view key) {
    int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) {
        log_.Write(LogLevel::Error, fmt::format("Preferences could not save '{}': {}", key, Reason(db_, rc)));
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (!checkpointer_) return;
    // The checkpointer's thread only stores its failure; logging it here keeps log_ on the writing
    // thread. It may concern an earlier write than this one.
    if (std::optional<std::string> failure = checkpointer_->TakeFailure()) {
        log_.Write(LogLevel::Error, fmt::format("Preferences at '{}': {}", path_.string(), *failure));
    }
}

bool PreferenceStore::CanWrite(std::string_view key) {
    if (upsert_) return true;
    log_.Write(LogLevel::Error, fmt::format("Preferences could not save '{}': no store could be opened", key));
    return false;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    // Moves before the write is tried, so it also counts writes that fail; a reader then just
    // reads the old value again.
    ++revision_;
    if (!CanWrite(key)) return;
    // The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
    // makes SQLite take its own copy.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    Commit(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    ++revision_;
    if (!CanWrite(key)) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Commit(key);
}
std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) {
    if (!select_) return fallback;
    std::int32_t result = fallback;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(select_, 0);
        // A number written by something else may not fit: 3000000000 gives the fallback instead of
        // wrapping to -1294967296.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(v);
        }
    }
    // Until the reset the statement keeps its read of the database open, which could hold back the
    // checkpointer.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
    std::string result(fallback);
    if (!select_) return result;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(select_, 0);
        // The byte count is asked for after the text, as SQLite advises, and it keeps any zero
        // bytes inside the value.
        int bytes = sqlite3_column_bytes(select_, 0);
        result.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

// True for a value of any type, so a key can exist while GetInt still returns its fallback.
bool PreferenceStore::HasKey(std::string_view key) {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

// The engine is looked up on each call and no store is remembered, so calls follow a change of the
// current engine.
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Engine::Current().prefs().SetInt(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) {
    return Engine::Current().prefs().GetInt(key, fallback);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Engine::Current().prefs().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Engine::Current().prefs().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Engine::Current().prefs().HasKey(key); }

}  // namespace rp
