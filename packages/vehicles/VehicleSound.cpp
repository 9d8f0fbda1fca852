/*
 * Sets up and modulates a vehicle's looping engine sound and plays one-shot impact sounds.
 * StartEngine must give the source its clip before FollowRevs has a loop to shape; Knock works
 * independently, using ImpactSpeed both to ignore light touches and to set loudness.
 */
#include "packages/vehicles/VehicleSound.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/app/Trace.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/scene/SceneObject.h"

namespace rp::VehicleSound {

namespace {
// Returns null when there is no current engine or no audio system, so callers test the clip before
// playing it.
std::shared_ptr<const AudioClip> Clip(std::string_view name) {
    Engine* engine = Engine::TryCurrent();
    AudioSystem* audio = engine ? engine->GetService<AudioSystem>() : nullptr;
    return audio ? audio->clips().Get(name) : nullptr;
}
// The loop is recorded at idle; the redline sounds about an octave and a half above it.
constexpr float kIdlePitch = 0.8f;
constexpr float kRedlinePitch = 2.6f;
// Closing speed at which a knock is at full volume, m/s.
constexpr float kLoudImpact = 14.0f;
}  // namespace

void StartEngine(AudioSource& source) {
    source.clip = Clip(ClipLibrary::kCarEngine);
    source.loop = true;
    source.spatialBlend = 1.0f;
    source.minDistance = 4.0f;
    // A source already playing is left alone, so calling this again doesn't restart the loop.
    if (source.clip && !source.isPlaying()) source.Play();
}

void FollowRevs(AudioSource& source, float revsShare, float throttle) {
    revsShare = Mathf::Clamp01(revsShare);
    source.pitch = Mathf::Lerp(kIdlePitch, kRedlinePitch, revsShare);
    // Ranges from 0.35 at idle with no throttle to 0.9 at the redline with full throttle.
    source.volume = 0.35f + 0.25f * revsShare + 0.3f * Mathf::Clamp01(throttle);
}

float ImpactSpeed(const Collision& collision) {
    // With no contact there is no normal to project on, so the whole relative speed counts,
    // sideways motion included.
    if (collision.contacts.empty()) return collision.relativeVelocity.magnitude();
    return std::fabs(Vector3::Dot(collision.relativeVelocity, collision.contacts.front().normal));
}

void Knock(const SceneObject& vehicle, AudioSource* source, const Collision& collision) {
    const float speed = ImpactSpeed(collision);
    if (speed < kQuietImpact) return;
    if (Trace::IsOpen())
        Trace::Event("vehicle_hit", {{"vehicle", vehicle.name()},
                                     {"with", collision.gameObject().name()},
                                     {"speed", speed},
                                     {"at", vehicle.transform().position()}});
    // Checked after the trace, so a vehicle without a source still records its hits.
    if (!source) return;
    // Loudness is measured from zero, not from kQuietImpact: 7 m/s plays at 0.5, and the softest
    // audible knock, 1.5 m/s, at about 0.11.
    if (auto clip = Clip(ClipLibrary::kCarImpact))
        source->PlayOneShot(clip, Mathf::InverseLerp(0.0f, kLoudImpact, speed));
}

}  // namespace rp::VehicleSound
