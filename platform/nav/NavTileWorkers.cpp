/*
 * Runs tile builds on background threads and hands the results back through results_. Submit books
 * a ticket and queues a job; a worker, or the main thread through BuildOneHere, takes the oldest
 * job, builds it outside the lock and delivers it under its ticket. mutex_ guards the queue and
 * the stop flag.
 */
#include "platform/nav/NavTileWorkers.h"

#include <limits>
#include <string>

#include "platform/nav/NavTileBuilder.h"

namespace rp {

namespace {

// No due frame can exceed this, so BuildOneHere accepts whatever is queued when given it.
constexpr std::int64_t kEverything = std::numeric_limits<std::int64_t>::max();

}  // namespace

NavTileWorkers::NavTileWorkers(const NavMeshSettings& settings, int threads, bool atFixedFrame, int lagFrames)
    : settings_(settings), results_(atFixedFrame, lagFrames) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

NavTileWorkers::~NavTileWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Jobs not yet started are dropped; a worker in the middle of a tile finishes it before
        // join returns.
        queue_.clear();
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void NavTileWorkers::Submit(NavTileInput input, std::int64_t frame) {
    {
        std::lock_guard lock(mutex_);
        // Booking under the same lock as the push keeps bookings and queue in the same order.
        queue_.push_back({results_.Book(frame), frame + results_.lagFrames(), std::move(input)});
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
    // A failed build is delivered as well, so a ticket taken from the queue still gets its result.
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

bool NavTileWorkers::BuildOneHere(std::int64_t frame) {
    Job job;
    {
        std::lock_guard lock(mutex_);
        // Only the front is checked, which finds every due job as long as frames are submitted in
        // non-decreasing order.
        if (queue_.empty() || queue_.front().due > frame) return false;
        job = std::move(queue_.front());
        queue_.pop_front();
    }
    if (!here_) here_ = std::make_unique<NavTileBuilder>(settings_);
    BuildOne(job, *here_);
    return true;
}

void NavTileWorkers::Collect(std::int64_t frame, std::vector<NavTileResult>& out) {
    if (threads_.empty() && !results_.atFixedFrame()) {
        while (BuildOneHere(kEverything)) {
        }
    }
    // A late landing would leave the main thread asleep: it builds due tiles beside the workers,
    // and only due ones, so the frame ends as soon as they are in.
    while (results_.WouldWait(frame) && BuildOneHere(frame)) {
    }
    results_.Take(frame, out);
}

void NavTileWorkers::CollectAll(std::vector<NavTileResult>& out) {
    while (BuildOneHere(kEverything)) {
    }
    results_.TakeAll(out);
}

int NavTileWorkers::pending() const { return results_.outstanding(); }

}  // namespace rp
