/*
 * Turns a named animation event into a one-shot sound on the object's own audio source, provided
 * the sound-effects switch reads on.
 */
#include "core/PunchSFX.h"

#include "core/SoundSetting.h"
#include "platform/audio/AudioSource.h"

namespace rp {

void PunchSFX::Awake() { audioSource = GetComponent<AudioSource>(); }

void PunchSFX::PlayIfOn(const std::shared_ptr<const AudioClip>& clip) {
    AudioSource* source = audioSource.get();
    if (source && SoundEffectsOn()) source->PlayOneShot(clip);
}

// The match is exact and case-sensitive; an event with another name plays nothing.
void PunchSFX::OnAnimationEvent(std::string_view name) {
    if (name == "FirstPunch")
        FirstPunch();
    else if (name == "SecondPunch")
        SecondPunch();
    else if (name == "FirstKick")
        FirstKick();
    else if (name == "SecondKick")
        SecondKick();
}

}  // namespace rp
