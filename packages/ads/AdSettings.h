#pragma once

#include <optional>
#include <string>

namespace rp {

/// How the simulated networks answer a load: as the settings file says, never (no network at
/// all), or only after the slow latency.
enum class AdSupply { Fill, None, Slow };

/// Unit identifiers of the primary network.
struct PrimaryAdUnits {
    std::string label = "HouseNet";  ///< the network's name in analytics events
    std::string bannerId, interId, rewardedId, appOpenId, largeBannerId;
    /// Used instead of the above in test mode; the large banner takes the banner's test unit.
    std::string testBannerId, testInterId, testRewardedId, testAppOpenId;
};

/// Game and placement identifiers of the second network.
struct SecondAdUnits {
    std::string label = "RelayNet";
    std::string gameId, interId, rewardedId;
};

/// The advertising settings of the game (assets/data/ads.json).
struct AdSettings {
    float latencySeconds = 1.5f;       ///< real seconds from a request to its answer, 0 to 600
    float slowLatencySeconds = 12.0f;  ///< the latency of a slow supply, 0 to 600
    float fillRate = 1.0f;             ///< share of requests that are filled, 0 to 1
    AdSupply supply = AdSupply::Fill;  ///< set from the command line, not the file
    PrimaryAdUnits primary;
    SecondAdUnits second;
    std::string privacyPolicyLink;  ///< http or https address of the privacy policy

    /// The latency the supply gives a request.
    float Latency() const { return supply == AdSupply::Slow ? slowLatencySeconds : latencySeconds; }
};

struct AdSettingsLoad {
    std::optional<AdSettings> settings;
    std::string error;  ///< "<file>:<line>: <problem>"
};

namespace AdSettingsFile {
inline constexpr const char* kFileName = "ads.json";
[[nodiscard]] AdSettingsLoad Load(const std::string& path);
[[nodiscard]] AdSettingsLoad Parse(std::string_view text, const std::string& source);
}  // namespace AdSettingsFile

/// "fill", "none" or "slow"; nothing for any other word.
std::optional<AdSupply> ParseAdSupply(std::string_view word);

}  // namespace rp
