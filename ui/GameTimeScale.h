#pragma once

#include <string_view>

namespace rp {

/// Sets the time scale and writes a "time_scale" trace line naming `cause` when it changes, so a
/// run's trace shows who paused the game and who let it go on.
void SetGameTimeScale(float scale, std::string_view cause);

}  // namespace rp
