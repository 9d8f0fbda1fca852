#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rp {

class DebugLog;
class WalCheckpointer;

/// The game's key-value store: each key holds a 32-bit integer or a text.
///
/// Every write is its own committed transaction before it returns, so the game being killed or
/// crashing never loses a value whose write returned. The commit does not wait for the disk: the
/// write-ahead log is synced on a thread of its own once writes pause (WalCheckpointer), so a power
/// cut or a crash of the whole system may lose the writes of the last seconds, never older ones,
/// and never damages the file.
///
/// What the store will not use, it never overwrites: a damaged file, or one of a shape the game
/// cannot use, is moved aside and the game starts with empty preferences; anything but a regular
/// file (a FIFO, a device, a folder) is left alone and the run keeps its preferences in memory; a
/// file in a place the game may not write is read, and this run's changes stay in memory. Each of
/// these says so in one line of the log.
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

    /// Where the store's values came from; empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }
    /// False when this run's changes stay in memory: no file, or a file the game may not write.
    bool savesChanges() const { return savesChanges_; }
    /// Where a damaged or unusable file was moved at start, if one was.
    const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

    /// Counts the writes asked of this store: a reader that keeps a value between frames reads it
    /// again only when this has moved.
    std::uint64_t revision() const { return revision_; }

    /// $XDG_DATA_HOME/ridgeport/prefs.db, else ~/.local/share/ridgeport/prefs.db.
    static std::filesystem::path DefaultPath();

private:
    enum class Verdict { Ok, Damaged, Unusable, ReadOnly, Failed };
    struct Opened {
        Verdict verdict = Verdict::Failed;
        std::string reason;  ///< SQLite's or the system's own words
    };

    bool OpenFile();
    bool OpenFresh();
    bool SetAsideAndOpenFresh(const Opened& found);
    bool OpenReadOnlyCopy(const std::string& whyReadOnly);
    Opened Connect(int flags, const std::string& name);
    Opened CheckTable(bool& absent);
    Opened PrepareStatements();
    Opened Judged(int code) const;
    void StartSaving();
    void OpenInMemory();
    void Close();
    bool CanWrite(std::string_view key);
    void Commit(std::string_view key);

    DebugLog& log_;
    std::filesystem::path path_;
    FileIdentity identity_;
    std::optional<std::filesystem::path> setAside_;
    bool savesChanges_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    std::uint64_t revision_ = 0;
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
