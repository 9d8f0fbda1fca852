/*
 * Compares each look with the closest distance reached so far, so pacing back and forth is not
 * headway.
 */
#include "ai/StuckWatch.h"

namespace rp {

bool StuckWatch::Observe(double now, const Vector3& position, const Vector3& destination) {
    const float distance = Vector3::Distance(position, destination);
    if (!watching_ || Vector3::Distance(destination, destination_) > kNewDestinationMetres) {
        watching_ = true;
        destination_ = destination;
        closest_ = distance;
        since_ = now;
        return false;
    }
    // With closest_ at 12 m, 11.6 m is no headway but 11.4 m is, and clears the strikes.
    if (distance < closest_ - kHeadwayMetres) {
        closest_ = distance;
        since_ = now;
        strikes_ = 0;
        return false;
    }
    if (now - since_ < kGiveUpSeconds) return false;
    since_ = now;
    closest_ = distance;
    ++strikes_;
    return true;
}

}  // namespace rp
