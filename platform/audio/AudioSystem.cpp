#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace rp {

namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

AudioSettings Validated(AudioSettings s) {
    if (s.maxDeviceVoices < 1 || s.maxDeviceVoices > 256) {
        int fixed = std::clamp(s.maxDeviceVoices, 1, 256);
        Debug::LogWarning("Audio: maxDeviceVoices {} is outside 1..256; using {}", s.maxDeviceVoices, fixed);
        s.maxDeviceVoices = fixed;
    }
    return s;
}

}  // namespace

AudioSystem::AudioSystem(AudioSettings settings)
    : settings_(Validated(std::move(settings))), clips_(std::make_unique<ClipLibrary>()) {
    Engine* engine = Engine::TryCurrent();
    const bool headless = engine && engine->settings().headless;
    if (headless || settings_.silent) {
        backendName_ = "silent";
        Debug::Log("Audio backend: silent ({})",
                   headless ? "headless run, no sound device" : "sound device turned off");
    } else {
        std::string error;
        device_ = OpenALDevice::Open(settings_.openalDrivers, settings_.maxDeviceVoices, error);
        if (device_) {
            backendName_ = device_->description();
            Debug::Log("Audio backend: {} ({} channels)", backendName_, device_->channelCount());
        } else {
            backendName_ = "silent";
            Debug::LogWarning("Audio backend: silent, because {}", error);
        }
    }
    // Ears already in the scene when the system arrives would otherwise never be heard from.
    if (engine) {
        for (AudioListener* l : engine->world().FindObjectsOfType<AudioListener>()) {
            if (l->isActiveAndEnabled()) AddListener(*l);
        }
    }
    // The workers make the clips while the rest of the game starts, so neither start-up nor the
    // first gameplay frame waits for the music. The music's length is known ahead and any other
    // clip asked for before it is ready is waited for there and then, so a headless run times its
    // voices the same on any machine.
    if (settings_.preloadClips) {
        clips_->MakeAllInBackground();
        Debug::Log("Audio: making {} clips on worker threads", ClipLibrary::Names().size());
    }
}

AudioSystem::~AudioSystem() {
    // Channels go back before the device closes; the device then frees its buffers itself.
    for (Voice& v : voices_) Finish(v);
}

void AudioSystem::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position, float volume) {
    if (!clip || clip->samples() == 0) return;
    Voice v;
    v.clip = std::move(clip);
    v.gain = std::clamp(volume, 0.0f, 1.0f);
    v.position = position;
    Add(std::move(v));
}

void AudioSystem::SetMixVolume(AudioMix mix, float volume) {
    // The negated test also turns NaN into silence.
    mixVolumes_[static_cast<int>(mix)] = !(volume > 0.0f) ? 0.0f : std::min(volume, 1.0f);
}

AudioMix AudioSystem::MixOf(const AudioClip& clip) {
    return clip.channels() == 2 ? AudioMix::Music : AudioMix::Effects;
}

int AudioSystem::voiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.finished; }));
}

int AudioSystem::heardVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.channel >= 0; }));
}

AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip> clip, bool oneShot,
                                             float volumeScale) {
    if (!clip || clip->samples() == 0) return 0;
    Voice v;
    v.clip = std::move(clip);
    v.owner = Ref<AudioSource>(owner);
    v.owned = true;
    v.oneShot = oneShot;
    v.volumeScale = std::max(0.0f, volumeScale);
    ReadOwner(v);
    return Add(std::move(v));
}

AudioSystem::VoiceId AudioSystem::Add(Voice voice) {
    voice.id = nextId_++;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioSystem::ReadOwner(Voice& v) const {
    const AudioSource& s = *v.owner;
    v.gain = std::clamp(s.volume * v.volumeScale, 0.0f, 1.0f);
    v.pitch = std::clamp(s.pitch, kMinPitch, kMaxPitch);
    v.loop = !v.oneShot && s.loop;
    v.spatialBlend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    v.minDistance = std::max(0.01f, s.minDistance);
    v.maxDistance = std::max(v.minDistance, s.maxDistance);
    v.position = s.transform().position();
}

void AudioSystem::Finish(Voice& v) {
    if (v.channel >= 0 && device_) device_->Stop(v.channel);
    v.channel = -1;
    v.finished = true;
}

void AudioSystem::StopVoice(VoiceId id) {
    if (Voice* v = Find(id)) Finish(*v);
}

void AudioSystem::StopVoicesOf(const AudioSource& owner) {
    for (Voice& v : voices_) {
        if (v.owner == &owner) Finish(v);
    }
}

bool AudioSystem::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->finished;
}

float AudioSystem::TimeOf(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->finished ? static_cast<float>(v->time) : 0.0f;
}

void AudioSystem::Seek(VoiceId id, float seconds) {
    Voice* v = Find(id);
    if (!v || v->finished) return;
    // Just short of the end, so a seek to the very end still plays out its last frame.
    const double last = std::nextafter(static_cast<double>(v->clip->length()), 0.0);
    v->time = std::clamp(static_cast<double>(seconds), 0.0, last);
    v->seekPending = true;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioSystem::AddListener(AudioListener& listener) { listeners_.emplace_back(listener); }

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l == &listener; });
}

void AudioSystem::AfterLateUpdate() {
    const double dt = Engine::Current().clock().unscaledDeltaTime;

    Vector3 earPosition{};
    Quaternion earRotation{};
    std::erase_if(listeners_, [](const Ref<AudioListener>& l) { return !l; });
    if (!listeners_.empty()) {
        const Transform& ear = listeners_.back()->transform();
        earPosition = ear.position();
        earRotation = ear.rotation();
    }
    const Quaternion toEar = Quaternion::Inverse(earRotation);

    for (Voice& v : voices_) {
        if (v.finished) continue;
        if (v.owned) {
            if (!v.owner) {
                Finish(v);
                continue;
            }
            ReadOwner(v);
        }
        if (v.fresh) {
            v.fresh = false;
        } else {
            const double length = v.clip->length();
            v.time += dt * v.pitch;
            if (v.time >= length) {
                if (!v.loop) {
                    Finish(v);
                    continue;
                }
                v.time = std::fmod(v.time, length);
            }
        }
        if (!device_) continue;
        // Blending toward 2D pulls the sound in toward the listener's head, where 0 is dead
        // centre and unattenuated, the way interface sounds and music should be.
        DeviceVoice d{v.gain * mixVolume(MixOf(*v.clip)),
                      v.pitch,
                      v.loop,
                      (toEar * (v.position - earPosition)) * v.spatialBlend,
                      v.minDistance,
                      v.maxDistance};
        // Music whose samples are still being made is timed like any voice and joins the mix,
        // at the right point, once they are there.
        if (v.channel < 0 && !v.clip->ready()) {
            v.seekPending = false;
            continue;
        }
        if (v.channel < 0) {
            v.channel = device_->Start(v.clip, d, static_cast<float>(v.time));
        } else {
            device_->Update(v.channel, d);
            if (v.seekPending) device_->Seek(v.channel, static_cast<float>(v.time));
        }
        v.seekPending = false;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void AudioSystem::EndOfFrame() {
    if (device_) device_->ReleaseUnusedBuffers();
}

}  // namespace rp
