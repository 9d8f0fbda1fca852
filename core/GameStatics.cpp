/*
 * Collects reset callbacks and runs them in registration order; they stay registered, so each
 * later reset runs them again.
 */
#include "core/GameStatics.h"

#include <vector>

namespace rp {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool RegisterGameStaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return true;
}

void ResetGameStatics() {
    // A callback must not register another one, as growing the vector would invalidate this loop.
    for (const auto& reset : Resets()) reset();
}

}  // namespace rp
