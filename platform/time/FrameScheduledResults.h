#pragma once

#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace rp {

/// Results of background work on their way back to the main thread. The main thread books each
/// job with the frame it was asked for and gets a ticket; a worker delivers the result under that
/// ticket from any thread; the main thread takes, at the end of a frame, what lands then.
///
/// Two ways of landing, chosen once:
/// - as it comes (windowed play): a result lands at the first Take after its delivery. A fast
///   machine sees its work sooner and no frame ever waits for a worker.
/// - at a fixed frame (headless and fixed-step runs): a job asked for at frame N lands at frame
///   N + lag, never sooner (a result that is early waits its turn) and never later (Take blocks
///   until it is delivered). What the game sees then depends on frame numbers only, not on the
///   machine's speed or on how the threads were scheduled.
///
/// Frames are passed in by the caller rather than read from the engine, so the schedule can be
/// driven by whatever counts the frames (the engine loop, a test).
template <class Result>
class FrameScheduledResults {
public:
    /// `lagFrames` (0 or more) only matters with `atFixedFrame`; 0 lands at the end of the frame
    /// the job was asked for, the main thread waiting for it there.
    FrameScheduledResults(bool atFixedFrame, int lagFrames) : atFixedFrame_(atFixedFrame), lag_(lagFrames) {
        assert(lagFrames >= 0);
    }
    FrameScheduledResults(const FrameScheduledResults&) = delete;
    FrameScheduledResults& operator=(const FrameScheduledResults&) = delete;

    bool atFixedFrame() const { return atFixedFrame_; }
    int lagFrames() const { return lag_; }

    /// Main thread: books a job asked for at `frame`. Frames never go backwards.
    std::uint64_t Book(std::int64_t frame) {
        std::lock_guard lock(mutex_);
        assert(frame >= lastFrame_ && "frames booked out of order");
        lastFrame_ = frame;
        const std::uint64_t ticket = nextTicket_++;
        jobs_.emplace(ticket, Job{frame + lag_, std::nullopt});
        ++undelivered_;
        return ticket;
    }

    /// Any thread: the result of a booked job, delivered once.
    void Deliver(std::uint64_t ticket, Result result) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            auto it = jobs_.find(ticket);
            assert(it != jobs_.end() && !it->second.result && "unknown or twice-delivered ticket");
            if (it == jobs_.end()) return;
            it->second.result = std::move(result);
            --undelivered_;
            // Only the delivery the main thread waits for wakes it: a district's hundreds of
            // tiles would otherwise wake it hundreds of times, taking a core from the builders.
            wake = ticket == awaited_ || (awaited_ == kAll && undelivered_ == 0);
        }
        if (wake) delivered_.notify_one();
    }

    /// Whether a Take at the end of `frame` would have to wait for a delivery.
    bool WouldWait(std::int64_t frame) const {
        if (!atFixedFrame_) return false;
        std::lock_guard lock(mutex_);
        for (auto it = jobs_.begin(); it != jobs_.end() && it->second.due <= frame; ++it) {
            if (!it->second.result) return true;
        }
        return false;
    }

    /// Main thread, at the end of `frame`: appends what lands now to `out`, in booking order. At
    /// a fixed frame, blocks until every job due by `frame` is delivered.
    void Take(std::int64_t frame, std::vector<Result>& out) {
        std::unique_lock lock(mutex_);
        if (atFixedFrame_) {
            // Bookings are in frame order, so the jobs due form the front of the map.
            while (!jobs_.empty() && jobs_.begin()->second.due <= frame) {
                Job& job = jobs_.begin()->second;
                if (!job.result) {
                    awaited_ = jobs_.begin()->first;
                    delivered_.wait(lock, [&job] { return job.result.has_value(); });
                    awaited_ = kNone;
                }
                out.push_back(std::move(*jobs_.begin()->second.result));
                jobs_.erase(jobs_.begin());
            }
            return;
        }
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (!it->second.result) {
                ++it;
                continue;
            }
            out.push_back(std::move(*it->second.result));
            it = jobs_.erase(it);
        }
    }

    /// Main thread: waits for every booked job and appends all of them, due or not (a loading
    /// screen's wait, a tool that needs everything now). The same in both ways of landing.
    void TakeAll(std::vector<Result>& out) {
        std::unique_lock lock(mutex_);
        if (undelivered_ > 0) {
            awaited_ = kAll;
            delivered_.wait(lock, [this] { return undelivered_ == 0; });
            awaited_ = kNone;
        }
        for (auto& [ticket, job] : jobs_) out.push_back(std::move(*job.result));
        jobs_.clear();
    }

    /// Jobs booked and not yet taken, delivered or not.
    int outstanding() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(jobs_.size());
    }

private:
    struct Job {
        std::int64_t due = 0;
        std::optional<Result> result;
    };

    const bool atFixedFrame_;
    const int lag_;
    mutable std::mutex mutex_;
    std::condition_variable delivered_;
    static constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
    static constexpr std::uint64_t kAll = kNone - 1;

    std::map<std::uint64_t, Job> jobs_;
    int undelivered_ = 0;
    std::uint64_t awaited_ = kNone;  ///< the ticket the main thread sleeps on, or kAll
    std::uint64_t nextTicket_ = 0;
    std::int64_t lastFrame_ = std::numeric_limits<std::int64_t>::min();
};

}  // namespace rp
