#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rp {

/// When the free-play phone rings, in seconds of game time. The file may set any of them;
/// those it leaves out keep these defaults.
struct PhoneCallTimes {
    float firstCallReceiveTime = 60.0f;           ///< from the player's spawn to the first call, 0..3600
    float callAfterCheckpointIsComplete = 60.0f;  ///< from a won mission to the next call, 0..3600
    float callAfterDeclining = 90.0f;             ///< from a declined or missed call to the next, 0..3600
    /// How long a call rings before it counts as declined, above 0 and up to 600: a call that
    /// hangs up the moment it rings could never be answered.
    float autoDeclineCallTimer = 15.0f;
};

/// The times, or one line naming the file, line and problem.
struct PhoneCallTimesLoad {
    std::optional<PhoneCallTimes> times;
    std::string error;
};

namespace PhoneCallTimesFile {
inline constexpr const char* kFileName = "phone.json";
[[nodiscard]] PhoneCallTimesLoad Load(const std::string& path);
[[nodiscard]] PhoneCallTimesLoad Parse(std::string_view text, const std::string& source);
}  // namespace PhoneCallTimesFile

}  // namespace rp
