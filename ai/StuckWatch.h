#pragma once

#include "platform/math/Vector3.h"

namespace rp {

/// Notices a walker that makes no headway toward where it is going: pushed against a wall by the
/// crowd, wedged on a kerb corner, or sent to a point the mesh cannot reach. Only the straight
/// line to the destination is measured, so the check costs nothing per route corner.
class StuckWatch {
public:
    /// Seconds without headway before the walker counts as stuck.
    static constexpr float kGiveUpSeconds = 10.0f;
    /// Metres closer to the destination that count as headway.
    static constexpr float kHeadwayMetres = 0.5f;
    /// A destination that moved further than this, in metres, starts the clock again.
    static constexpr float kNewDestinationMetres = 1.0f;

    /// The walker stands still on purpose (or was just placed): forget everything.
    void Reset() {
        watching_ = false;
        strikes_ = 0;
    }
    /// One look at scaled time `now`. True when the walker has gone kGiveUpSeconds without
    /// headway; the clock then starts again and the strike count grows by one.
    bool Observe(double now, const Vector3& position, const Vector3& destination);
    /// Times in a row the walker was found stuck without headway in between.
    int strikes() const { return strikes_; }

private:
    bool watching_ = false;
    int strikes_ = 0;
    Vector3 destination_;
    float closest_ = 0.0f;
    double since_ = 0.0;
};

}  // namespace rp
