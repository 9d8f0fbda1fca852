#include "platform/prefs/PreferenceStore.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include <fmt/core.h>
#include <sqlite3.h>

#include "platform/app/DebugLog.h"
#include "platform/app/Engine.h"

namespace rp {

namespace fs = std::filesystem;

namespace {
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A file that does not even start like a database is judged before SQLite opens it: opening it
// could let SQLite tidy away the journal files that sit beside it.
bool LooksLikeDatabase(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec) || fs::file_size(file, ec) == 0) return true;
    char header[16] = {};
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return true;  // unreadable: let the open report it
    std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    return got == sizeof header && std::string_view(header, sizeof header) == std::string_view("SQLite format 3\0", 16);
}

std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}
}  // namespace

fs::path PreferenceStore::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return fs::path(xdg) / "ridgeport" / "prefs.db";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "ridgeport" / "prefs.db";
}

PreferenceStore::PreferenceStore(const std::string& path, DebugLog& log) : log_(log) {
    if (path == ":memory:") {
        TryOpen(":memory:");
        Prepare();
        return;
    }
    path_ = path.empty() ? DefaultPath() : fs::path(path);
    std::error_code ec;
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);

    OpenResult r = LooksLikeDatabase(path_) ? TryOpen(path_.string()) : OpenResult::Damaged;
    if (r == OpenResult::Damaged) {
        Close();
        MoveDamagedAside();
        r = TryOpen(path_.string());
    }
    if (r != OpenResult::Ok) {
        Close();
        log_.Write(
            LogLevel::Error,
            fmt::format("Preferences at '{}' cannot be opened; this run keeps them in memory only", path_.string()));
        path_.clear();
        TryOpen(":memory:");
    }
    Prepare();
}

PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore::OpenResult PreferenceStore::TryOpen(const std::string& where) {
    int rc =
        sqlite3_open_v2(where.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full syncs: a committed write survives a crash and a power cut.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;

    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    bool ok = false;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        ok = text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(check);
    if (IsDamage(rc) || (rc == SQLITE_ROW && !ok)) return OpenResult::Damaged;
    if (rc != SQLITE_ROW) return OpenResult::Failed;
    return OpenResult::Ok;
}

void PreferenceStore::Close() {
    if (upsert_) sqlite3_finalize(upsert_);
    if (select_) sqlite3_finalize(select_);
    upsert_ = select_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PreferenceStore::MoveDamagedAside() {
    // Keep the database and its journal files together under one new name, so nothing that might
    // still be recovered from them is lost.
    std::string base = path_.string() + ".damaged-" + Stamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = path_.string() + suffix;
        std::error_code sideEc;
        if (fs::exists(side, sideEc)) fs::rename(side, target + suffix, sideEc);
    }
    if (!ec) setAside_ = fs::path(target);
    log_.Write(
        LogLevel::Error,
        ec ? fmt::format("Preferences at '{}' are damaged and could not be moved aside ({})", path_.string(),
                         ec.message())
           : fmt::format("Preferences at '{}' were damaged; moved them to '{}' and started with empty preferences",
                         path_.string(), target));
}

void PreferenceStore::Prepare() {
    if (!db_) return;
    sqlite3_prepare_v2(
        db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;", -1,
        &upsert_, nullptr);
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1;", -1, &select_, nullptr);
}

void PreferenceStore::ReportFailure(const char* what) {
    // A full disk must not flood the log once per frame: say it once per run.
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    log_.Write(LogLevel::Error,
               fmt::format("Preferences could not {}: {}", what, db_ ? sqlite3_errmsg(db_) : "no store"));
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    if (!upsert_) return ReportFailure("be written");
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    if (sqlite3_step(upsert_) != SQLITE_DONE) ReportFailure("be written");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!upsert_) return ReportFailure("be written");
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(upsert_) != SQLITE_DONE) ReportFailure("be written");
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) {
    if (!select_) return fallback;
    std::int32_t result = fallback;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(select_) == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(select_, 0);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(v);
        }
    }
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
        int bytes = sqlite3_column_bytes(select_, 0);
        result.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return result;
}

bool PreferenceStore::HasKey(std::string_view key) {
    if (!select_) return false;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(select_) == SQLITE_ROW;
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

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
