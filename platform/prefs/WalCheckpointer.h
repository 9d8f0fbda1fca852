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
/// log, on the main thread. Here it runs once writes pause, so a power cut loses at most the
/// writes of the last seconds and the log stays small. The pause matters too: while the log is
/// being synced, an append to it waits for the disk, whichever thread syncs. The thread holds its
/// own connection and never touches the game's.
class WalCheckpointer {
public:
    /// How long writes must pause before the log is synced.
    static constexpr std::chrono::milliseconds kQuietTime{250};
    /// The longest a commit waits for its sync while writes keep coming.
    static constexpr std::chrono::milliseconds kLongestWait{2000};

    explicit WalCheckpointer(std::string path);
    /// Stop() unless it has stopped already.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Called on the writing thread after each commit; never waits for the disk.
    void Committed();
    /// The reason the last sync failed, once; for the writing thread to log.
    std::optional<std::string> TakeFailure();
    /// Finishes the pending sync, if any, then stops; the reason a sync failed since the last
    /// TakeFailure, for the writing thread to log.
    std::optional<std::string> Stop();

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
