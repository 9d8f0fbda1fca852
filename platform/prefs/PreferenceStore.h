#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rp {

class DebugLog;

/// The game's key-value store: each key holds a 32-bit integer or a text. Every write is its own
/// committed transaction, so a crash never loses a value whose write returned. A damaged file is
/// moved aside (never overwritten) and the game starts with empty preferences.
class PreferenceStore {
public:
    /// `path` empty: the user's data directory; ":memory:": a store that keeps nothing.
    PreferenceStore(const std::string& path, DebugLog& log);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    void SetInt(std::string_view key, std::int32_t value);
    /// `fallback` when the key is absent or holds a text.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    void SetString(std::string_view key, std::string_view value);
    /// `fallback` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view fallback = {});
    bool HasKey(std::string_view key);

    /// Where the store lives; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    /// Where a damaged file was moved at start, if one was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

    /// $XDG_DATA_HOME/ridgeport/prefs.db, else ~/.local/share/ridgeport/prefs.db.
    static std::filesystem::path DefaultPath();

private:
    enum class OpenResult { Ok, Damaged, Failed };
    OpenResult TryOpen(const std::string& where);
    void Close();
    void MoveDamagedAside();
    void Prepare();
    void ReportFailure(const char* what);

    DebugLog& log_;
    std::filesystem::path path_;
    std::optional<std::filesystem::path> setAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    bool writeFailureReported_ = false;
};

/// Static face of the current engine's preference store, as the game's code calls it.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
};

}  // namespace rp
