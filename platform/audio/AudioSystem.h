#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/audio/AudioSettings.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioListener;
class AudioSource;
class ClipLibrary;
class OpenALDevice;

/// Which of the player's two volume settings a voice follows. The music is the game's only
/// stereo sound, so a clip's channel count decides it and no caller has to say.
enum class AudioMix { Effects, Music };

/// The game's sound: every playing voice, the listener, the clip library and the device.
///
/// Playback time is tracked here, from the frame's unscaled time, in every backend: a voice ends
/// when its clip has run out at its pitch whether or not a device mixes it, so isPlaying answers
/// the same with the silent backend as with OpenAL, and sounds play on while the game is paused.
/// The device only has so many channels; a voice that finds none is still tracked and takes a
/// channel as soon as one frees.
class AudioSystem final : public EngineService {
public:
    explicit AudioSystem(AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// "silent", or the OpenAL device in use; the start-up log line names it too.
    const std::string& backendName() const { return backendName_; }
    bool hasDevice() const { return device_ != nullptr; }
    /// The game's synthesized clips by name.
    ClipLibrary& clips() { return *clips_; }

    /// Plays `clip` once at a fixed world point, in 3D, belonging to no object.
    void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position, float volume = 1.0f);
    /// The player's volume for `mix`, 0..1, applied to every voice of it from this frame on.
    void SetMixVolume(AudioMix mix, float volume);
    float mixVolume(AudioMix mix) const { return mixVolumes_[static_cast<int>(mix)]; }
    static AudioMix MixOf(const AudioClip& clip);

    /// Voices playing now, heard or not.
    int voiceCount() const;
    /// Voices that hold a device channel now (0 with the silent backend).
    int heardVoiceCount() const;

    void AfterLateUpdate() override;
    void EndOfFrame() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    using VoiceId = std::uint64_t;

    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        Ref<AudioSource> owner;  ///< empty for sounds played at a point
        bool owned = false;      ///< an owner that vanishes ends the voice
        bool oneShot = false;
        float volumeScale = 1.0f;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        float spatialBlend = 1.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        Vector3 position{};
        double time = 0.0;  ///< seconds into the clip
        bool fresh = true;  ///< started this frame: its time starts counting next frame
        bool seekPending = false;
        bool finished = false;
        int channel = -1;  ///< device channel, -1 for none
    };

    /// Starts a voice for `owner` (its current settings are read every frame).
    VoiceId StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool oneShot, float volumeScale);
    void StopVoice(VoiceId id);
    void StopVoicesOf(const AudioSource& owner);
    bool IsPlaying(VoiceId id) const;
    float TimeOf(VoiceId id) const;
    void Seek(VoiceId id, float seconds);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    VoiceId Add(Voice voice);
    void Finish(Voice& voice);
    void ReadOwner(Voice& voice) const;

    AudioSettings settings_;
    std::string backendName_;
    std::unique_ptr<OpenALDevice> device_;
    std::unique_ptr<ClipLibrary> clips_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    VoiceId nextId_ = 1;
    float mixVolumes_[2] = {1.0f, 1.0f};
};

}  // namespace rp
