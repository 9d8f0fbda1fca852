#pragma once

namespace rp {

class AudioSource;
struct Collision;
class SceneObject;

/// The engine's voice and the knocks of a vehicle, shared by cars and bikes.
namespace VehicleSound {

/// Starts the engine loop on `source` (nothing without an audio system).
void StartEngine(AudioSource& source);
/// Pitch follows the revs (`revsShare`: 0 at idle, 1 at the redline), volume the throttle.
void FollowRevs(AudioSource& source, float revsShare, float throttle);
/// Metres per second of closing speed under which a touch makes no sound.
inline constexpr float kQuietImpact = 1.5f;
/// A knock on `vehicle` as loud as the blow (`collision`'s closing speed along its contact
/// normal), on `source` when there is one, and a "vehicle_hit" trace line naming what it hit.
void Knock(const SceneObject& vehicle, AudioSource* source, const Collision& collision);
/// Closing speed of `collision` along its first contact's normal, m/s.
float ImpactSpeed(const Collision& collision);

}  // namespace VehicleSound

}  // namespace rp
