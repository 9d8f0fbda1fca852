#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTileData.h"
#include "platform/time/FrameScheduledResults.h"

namespace rp {

/// Background threads that build tiles. The main thread submits copied inputs and collects the
/// finished tiles; builders never see the navigation mesh or a scene object. With no threads,
/// Collect builds the queued tiles itself. When a finished tile may be collected follows
/// FrameScheduledResults: as it comes, or a fixed number of frames after its submission.
class NavTileWorkers {
public:
    NavTileWorkers(const NavMeshSettings& settings, int threads, bool atFixedFrame, int lagFrames);
    ~NavTileWorkers();
    NavTileWorkers(const NavTileWorkers&) = delete;
    NavTileWorkers& operator=(const NavTileWorkers&) = delete;

    /// Hands a tile to the builders at `frame`.
    void Submit(NavTileInput input, std::int64_t frame);
    /// Moves the tiles that land at the end of `frame` to `out`, waiting for late ones when tiles
    /// land at fixed frames.
    void Collect(std::int64_t frame, std::vector<NavTileResult>& out);
    /// Waits until every submitted tile is built and moves them all to `out`.
    void CollectAll(std::vector<NavTileResult>& out);
    /// Tiles submitted and not yet collected: queued, being built, or built and waiting.
    int pending() const;

private:
    struct Job {
        std::uint64_t ticket = 0;
        NavTileInput input;
    };
    void Run();
    void BuildOne(Job& job, class NavTileBuilder& builder);
    void BuildQueuedHere();

    NavMeshSettings settings_;
    FrameScheduledResults<NavTileResult> results_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rp
