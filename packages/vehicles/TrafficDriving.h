#pragma once

namespace rp {

/// How a traffic car drives: the speeds it keeps and the room it leaves.
struct TrafficDriving {
    float cruiseSpeed = 40.0f;    ///< km/h on a straight street
    float cornerSpeed = 14.0f;    ///< km/h through a right-angle turn; gentler bends lie between
    float lookAhead = 5.0f;       ///< metres ahead along the lane it steers at, at a standstill
    float lookAheadTime = 0.4f;   ///< seconds of travel added to the look-ahead
    float comfortBrake = 3.0f;    ///< m/s², the slowing it plans for corners and signals
    float hardBrake = 6.5f;       ///< m/s², the most it counts on for what appears in front
    float followGap = 3.0f;       ///< metres from its front to whatever it stops behind
    float stopLineGap = 2.0f;     ///< metres short of the street's last node it waits at a signal
    float probeRadius = 0.8f;     ///< metres, half the width of what it looks for ahead
    float maxSteerAngle = 30.0f;  ///< degrees off its heading that take full steering
};

}  // namespace rp
