#pragma once

namespace rp {

/// What a human hit by a vehicle asks of it: whether the player is at the wheel. The traffic
/// vehicle component implements it; only the player's driving kills on contact.
class PlayerDrivenVehicle {
public:
    virtual bool DrivenByPlayer() const = 0;

protected:
    ~PlayerDrivenVehicle() = default;
};

}  // namespace rp
