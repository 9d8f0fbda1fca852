#pragma once

namespace rp {

/// The wait before asking again for an ad that failed to load: 1 s, doubling on every failure in a
/// row up to a minute, back to 1 s after a success. Without a network an immediate retry would ask
/// on every frame for nothing.
class AdRetry {
public:
    static constexpr float kFirstSeconds = 1.0f;
    static constexpr float kLongestSeconds = 60.0f;

    /// The wait before the next attempt; each call doubles the one after.
    float NextDelay() {
        float d = next_;
        next_ = next_ * 2.0f > kLongestSeconds ? kLongestSeconds : next_ * 2.0f;
        return d;
    }
    void Succeeded() { next_ = kFirstSeconds; }

private:
    float next_ = kFirstSeconds;
};

}  // namespace rp
