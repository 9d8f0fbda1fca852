#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace rp {

/// Moves the preference store's committed writes from its write-ahead log into the file, and
/// syncs both to the disk, on a thread of its own.
///
/// The game's commits append to the log without waiting for the disk (they already survive the
/// process being killed). Syncing is what protects them from a power cut, and it is the slow part:
/// milliseconds on a busy machine. Left to SQLite it would run inside whichever write filled the
/// log, on the main thread. Here it runs shortly after writes stop arriving, so a power cut loses
/// at most the writes of the last moments and the log stays small. The thread holds its own
/// connection and never touches the game's; what it learns is only ever read by the file.
class WalCheckpointer {
public:
    /// How long after a commit the log is synced, so that a burst of writes shares one sync.
    static constexpr std::chrono::milliseconds kSyncDelay{250};

    explicit WalCheckpointer(std::string path);
    /// Finishes the pending sync, if any, then stops.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Called on the writing thread after each commit; never waits for the disk.
    void Committed();
    /// The reason the last sync failed, once; for the writing thread to log.
    std::optional<std::string> TakeFailure();

private:
    void Run();

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace rp
