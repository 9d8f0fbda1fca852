#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace rp {

/// A cash note: dropped where a character died, or lying in the street. The player takes it by
/// walking into its trigger volume; it pays once.
class Dollar : public Component {
public:
    /// Seconds before an untaken note is gone; 0 keeps it until it is taken.
    float lifeSeconds = kDroppedLifeSeconds;
    /// Collected already.
    bool Triggered = false;

    static constexpr float kDroppedLifeSeconds = 10.0f;
    /// A note pays this many times a number from 1 to 5.
    static constexpr std::int32_t kCashStep = 10;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace rp
