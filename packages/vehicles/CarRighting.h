#pragma once

namespace rp {

class SceneObject;

/// The player's own car on its roof or side: after `promptAfter` seconds so, the HUD offers to put
/// it back on its wheels (R, or the on-screen button that reports it), and the player chooses
/// when. Traffic is righted at once by itself; the player's car waits for him, so a car that only
/// teeters on two wheels is never snatched out of his hands.
class CarRighting {
public:
    /// Seconds tipped over before the offer.
    float promptAfter = 3.0f;

    /// Follows `car` for one frame of `dt` seconds.
    void Watch(const SceneObject& car, float dt);
    /// The car has been over long enough for the offer.
    bool offered() const { return overFor_ >= promptAfter; }
    /// Stands `car` on its wheels where it lies, facing the way it pointed, and withdraws the offer.
    void Right(SceneObject& car);
    /// Nothing watched any more: the player left the car.
    void Forget() { overFor_ = 0.0f; }

private:
    float overFor_ = 0.0f;
};

}  // namespace rp
