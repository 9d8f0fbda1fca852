/*
 * Enabling appends this component to the audio system's listener list and disabling removes it;
 * the system hears from the list's last live entry.
 */
#include "platform/audio/AudioListener.h"

#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace rp {

AudioListener::AudioListener() { receivesFrameCalls_ = false; }

void AudioListener::OnEnable() {
    if (auto* audio = Engine::Current().GetService<AudioSystem>()) audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (auto* audio = Engine::Current().GetService<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace rp
