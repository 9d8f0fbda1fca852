#include "platform/nav/NavTileWorkers.h"

#include <string>

#include "platform/nav/NavTileBuilder.h"

namespace rp {

NavTileWorkers::NavTileWorkers(const NavMeshSettings& settings, int threads, bool atFixedFrame, int lagFrames)
    : settings_(settings), results_(atFixedFrame, lagFrames) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

NavTileWorkers::~NavTileWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void NavTileWorkers::Submit(NavTileInput input, std::int64_t frame) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({results_.Book(frame), std::move(input)});
    }
    work_.notify_one();
}

void NavTileWorkers::BuildOne(Job& job, NavTileBuilder& builder) {
    std::string error;
    NavTileResult result = builder.Build(job.input, &error);
    if (!error.empty()) {
        // Logged from the main thread when collected: the log is not ours to touch from here.
        result.failure = "navigation tile (" + std::to_string(job.input.key.x) + ", " +
                         std::to_string(job.input.key.y) + ") failed at " + error;
    }
    results_.Deliver(job.ticket, std::move(result));
}

void NavTileWorkers::Run() {
    NavTileBuilder builder(settings_);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        BuildOne(job, builder);
        lock.lock();
    }
}

void NavTileWorkers::BuildQueuedHere() {
    if (!threads_.empty()) return;
    NavTileBuilder builder(settings_);
    for (;;) {
        Job job;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        BuildOne(job, builder);
    }
}

void NavTileWorkers::Collect(std::int64_t frame, std::vector<NavTileResult>& out) {
    BuildQueuedHere();
    results_.Take(frame, out);
}

void NavTileWorkers::CollectAll(std::vector<NavTileResult>& out) {
    BuildQueuedHere();
    results_.TakeAll(out);
}

int NavTileWorkers::pending() const { return results_.outstanding(); }

}  // namespace rp
