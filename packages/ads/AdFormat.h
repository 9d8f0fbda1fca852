#pragma once

#include <string_view>

namespace rp {

/// What a simulated network can serve.
enum class AdFormat { Banner, MediumRectangle, Interstitial, Rewarded, AppOpen };

inline std::string_view AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MediumRectangle:
            return "medium_rectangle";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "unknown";
}

/// How long a full-screen house advertisement keeps the player, in real seconds.
struct AdShowTimes {
    float closeButtonSeconds = 3.0f;  ///< an interstitial or app-open card offers its close button after this
    float rewardSeconds = 5.0f;       ///< a rewarded countdown pays when it runs out
};

/// What an ad request allows: personalised is false once consent is declined.
struct AdRequest {
    bool personalised = true;
    /// Only creatives rated for a general audience.
    bool generalAudience = false;
};

/// Fills `rate` of the requests, spread evenly: the same requests always get the same answers,
/// without drawing from the game's random source.
class AdFill {
public:
    bool Next(float rate) {
        credit_ += rate;
        if (credit_ < 1.0f) return false;
        credit_ -= 1.0f;
        return true;
    }

private:
    // Starts full so that a rate of 1 fills the first request.
    float credit_ = 0.999f;
};

}  // namespace rp
