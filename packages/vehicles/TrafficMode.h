#pragma once

namespace rp {

/// What the signal over a traffic node tells the cars arriving there.
enum class TrafficMode { Go = 1, Wait = 2, Stop = 3 };

}  // namespace rp
