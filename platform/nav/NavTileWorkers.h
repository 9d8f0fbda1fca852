#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTileData.h"

namespace rp {

/// Background threads that build tiles. The main thread submits copied inputs and collects the
/// finished tiles; builders never see the navigation mesh or a scene object. With no threads,
/// Collect builds the queued tiles itself.
class NavTileWorkers {
public:
    NavTileWorkers(const NavMeshSettings& settings, int threads);
    ~NavTileWorkers();
    NavTileWorkers(const NavTileWorkers&) = delete;
    NavTileWorkers& operator=(const NavTileWorkers&) = delete;

    void Submit(NavTileInput input);
    /// Moves finished tiles to `out`; with `wait`, first waits until nothing is queued or running.
    void Collect(std::vector<NavTileResult>& out, bool wait);
    /// Tiles queued or being built.
    int pending() const;

private:
    void Run();
    void BuildOne(NavTileInput& input, class NavTileBuilder& builder);

    NavMeshSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::deque<NavTileInput> queue_;
    std::vector<NavTileResult> done_;
    int running_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rp
