#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTileData.h"
#include "platform/time/FrameScheduledResults.h"

namespace rp {

class NavTileBuilder;

/// Background threads that build tiles. The main thread submits copied inputs and collects the
/// finished tiles; builders never see the navigation mesh or a scene object. When a finished tile
/// may be collected follows FrameScheduledResults: as it comes, or a fixed number of frames after
/// its submission. Rather than sleep through a wait for late tiles, the main thread builds queued
/// ones itself; with no threads it is the only builder.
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
        std::int64_t due = 0;  ///< the frame it lands at when tiles land at fixed frames
        NavTileInput input;
    };
    void Run();
    void BuildOne(Job& job, NavTileBuilder& builder);
    /// Builds the oldest queued tile on the calling (main) thread if it is due by `frame`; false
    /// when none is.
    bool BuildOneHere(std::int64_t frame);

    NavMeshSettings settings_;
    FrameScheduledResults<NavTileResult> results_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    std::unique_ptr<NavTileBuilder> here_;  ///< the main thread's builder, made when first needed
};

}  // namespace rp
