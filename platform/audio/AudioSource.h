#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace rp {

class AudioClip;
class AudioSystem;

/// Plays clips from its object's position. One clip at a time plays as the source's own (Play,
/// Stop, isPlaying, time); any number of one-shots play beside it and end by themselves. Disabling
/// the source or its object silences all of them. Without an audio system every call does nothing.
/// Only mono clips are placed in the world; stereo ones (the music) always play as recorded.
class AudioSource : public Component {
public:
    AudioSource();

    std::shared_ptr<const AudioClip> clip;  ///< what Play plays
    float volume = 1.0f;                    ///< 0..1
    float pitch = 1.0f;                     ///< playback rate, 0.01..8: 2 is an octave up and lasts half as long
    bool loop = false;                      ///< Play repeats the clip until stopped
    bool playOnAwake = true;                ///< Play the clip whenever the source becomes enabled
    float spatialBlend = 0.0f;              ///< 0: flat 2D (music, interface); 1: placed in the world
    float minDistance = 1.0f;               ///< metres within which a 3D sound is at full volume
    float maxDistance = 500.0f;             ///< metres beyond which it grows no quieter

    /// Plays `clip` from its start, replacing what the source was playing.
    void Play();
    /// Plays `oneShotClip` once at `volume` times `volumeScale`, leaving the source's clip alone.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// True while the source's clip plays (one-shots do not count).
    bool isPlaying() const;
    /// Seconds into the playing clip; 0 when nothing plays.
    float time() const;
    /// Moves the playing clip to `seconds` (clamped into the clip); nothing when nothing plays.
    void SetTime(float seconds);

    /// Plays `clip` once in 3D at `position`, belonging to no object.
    static void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    static AudioSystem* System();
    std::uint64_t voice_ = 0;
};

}  // namespace rp
