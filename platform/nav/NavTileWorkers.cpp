#include "platform/nav/NavTileWorkers.h"

#include <string>

#include "platform/app/Debug.h"
#include "platform/nav/NavTileBuilder.h"

namespace rp {

NavTileWorkers::NavTileWorkers(const NavMeshSettings& settings, int threads) : settings_(settings) {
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

void NavTileWorkers::Submit(NavTileInput input) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(input));
    }
    work_.notify_one();
}

void NavTileWorkers::BuildOne(NavTileInput& input, NavTileBuilder& builder) {
    std::string error;
    NavTileResult result = builder.Build(input, &error);
    std::lock_guard lock(mutex_);
    if (!error.empty()) {
        // Logged from the main thread when collected: the log is not ours to touch from here.
        result.failure = "navigation tile (" + std::to_string(input.key.x) + ", " + std::to_string(input.key.y) +
                         ") failed at " + error;
    }
    done_.push_back(std::move(result));
}

void NavTileWorkers::Run() {
    NavTileBuilder builder(settings_);
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        NavTileInput input = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        BuildOne(input, builder);
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

void NavTileWorkers::Collect(std::vector<NavTileResult>& out, bool wait) {
    if (threads_.empty()) {
        NavTileBuilder builder(settings_);
        for (;;) {
            NavTileInput input;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) break;
                input = std::move(queue_.front());
                queue_.pop_front();
            }
            BuildOne(input, builder);
        }
    } else if (wait) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }
    std::lock_guard lock(mutex_);
    for (NavTileResult& r : done_) out.push_back(std::move(r));
    done_.clear();
}

int NavTileWorkers::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + running_;
}

}  // namespace rp
