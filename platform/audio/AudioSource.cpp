/*
 * Turns calls on a scene component into voices of the audio system, which rereads volume, pitch
 * and position from the component every frame. The id of the latest Play stays in voice_, with 0
 * for none. One-shot ids are dropped, so only Stop, which ends voices by owner, can cut them
 * short.
 */
#include "platform/audio/AudioSource.h"

#include <utility>

#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace rp {

AudioSource::AudioSource() { receivesFrameCalls_ = false; }

AudioSystem* AudioSource::System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetService<AudioSystem>() : nullptr;
}

void AudioSource::Play() {
    AudioSystem* audio = System();
    if (!audio) return;
    // Stopping by id ends the previous clip but leaves this source's one-shots sounding.
    audio->StopVoice(voice_);
    voice_ = 0;
    if (!enabled() || !gameObject().activeInHierarchy()) return;
    // A null or empty clip yields 0, so voice_ then still means none.
    voice_ = audio->StartVoice(*this, clip, false, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    AudioSystem* audio = System();
    if (!audio || !enabled() || !gameObject().activeInHierarchy()) return;
    audio->StartVoice(*this, std::move(oneShotClip), true, volumeScale);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = System()) audio->StopVoicesOf(*this);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = System();
    // voice_ may outlive its voice; ids count upward, so a stale one finds nothing.
    return audio && voice_ != 0 && audio->IsPlaying(voice_);
}

float AudioSource::time() const {
    AudioSystem* audio = System();
    return audio && voice_ != 0 ? audio->TimeOf(voice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* audio = System(); audio && voice_ != 0) audio->Seek(voice_, seconds);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position, float volume) {
    if (AudioSystem* audio = System()) audio->PlayClipAtPoint(std::move(clip), position, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace rp
