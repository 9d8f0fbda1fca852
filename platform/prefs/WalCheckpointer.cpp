#include "platform/prefs/WalCheckpointer.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>
#include <sqlite3.h>

namespace rp {

WalCheckpointer::WalCheckpointer(std::string path) : path_(std::move(path)), thread_([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    if (thread_.joinable()) Stop();
}

std::optional<std::string> WalCheckpointer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    return TakeFailure();
}

void WalCheckpointer::Committed() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    wake_.notify_one();
}

std::optional<std::string> WalCheckpointer::TakeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Setting up reads the schema, which another connection may hold for a moment (the game's own
    // first writes): wait for it as the game's connection does, or this one is lost for the run.
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, 2000);
    // NORMAL here too: a checkpoint then syncs the log before copying it and the file after.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    std::unique_lock lock(mutex_);
    if (rc != SQLITE_OK) failure_ = fmt::format("the journal cannot be synced: {}", sqlite3_errstr(rc));
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) break;
        // Stopping ends the wait early, and still syncs what was committed.
        auto latest = std::chrono::steady_clock::now() + kLongestWait;
        while (!stopping_ && std::chrono::steady_clock::now() < latest) {
            pending_ = false;
            auto until = std::min(std::chrono::steady_clock::now() + kQuietTime, latest);
            if (!wake_.wait_until(lock, until, [this] { return pending_ || stopping_; })) break;
        }
        pending_ = false;
        if (rc != SQLITE_OK) continue;
        lock.unlock();
        // PASSIVE never takes the writer's lock: a write that meets it waits only while the log
        // itself is being synced.
        int done = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        std::string reason = done == SQLITE_OK ? std::string() : sqlite3_errmsg(db);
        lock.lock();
        if (done != SQLITE_OK) failure_ = fmt::format("the journal could not be synced: {}", reason);
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace rp
