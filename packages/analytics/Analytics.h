#pragma once

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/app/Trace.h"

namespace rp {

/// What a player's answer to the consent screen allows analytics to carry.
struct AnalyticsSettings {
    /// An identifier of this installation on every event; empty when consent was declined, and
    /// then no event carries anything that tells one player from another.
    std::string installId;
};

/// The game's analytics: each event one JSON line, {"time":..,"name":..,"values":{..}}, written to
/// analytics.jsonl beside the preference store (kept in memory when the store is). Time is real
/// seconds since start, so a fixed-step run writes the same lines every time.
class Analytics : public EngineService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Starts (or restarts with new settings) the analytics of the current engine.
    static void Initialize(const AnalyticsSettings& settings);
    /// The analytics of the current engine, or null before Initialize.
    static Analytics* Current();

    /// A progression event: "progression_start", "progression_complete" or "progression_fail" with the
    /// mode and level labels.
    static void Progression(std::string_view status, std::string_view mode, std::string_view level);
    /// An ad event: action ("clicked", "shown", "failed_to_show"), ad type ("banner",
    /// "interstitial", "rewarded_video", "offer_wall"), the network's label and the unit.
    static void AdEvent(std::string_view action, std::string_view adType, std::string_view network,
                        std::string_view unitId);
    /// What one impression of `unitId` earned.
    static void AdRevenue(std::string_view unitId, std::string_view currency, double value);

    explicit Analytics(std::filesystem::path file);
    ~Analytics() override;
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    void Write(std::string_view name, std::initializer_list<TraceField> values);
    /// Every line written in this run.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::filesystem::path& file() const { return path_; }

private:
    AnalyticsSettings settings_;
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    std::vector<std::string> lines_;
};

}  // namespace rp
