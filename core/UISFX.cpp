/*
 * Plays the menu track and the button clicks through one audio source. Awake has to claim the
 * instance before Start runs, because Start sets up music and clicks for the claimant alone.
 */
#include "core/UISFX.h"

#include "core/SingleInstance.h"
#include "core/SoundSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Objects.h"
#include "platform/ui/Button.h"

namespace rp {

StaticRef<UISFX> UISFX::Instance;

void UISFX::Awake() {
    audioSource = GetComponent<AudioSource>();
    if (!ClaimInstance(Instance, *this)) return;
}

void UISFX::OnDestroy() { ReleaseInstance(Instance, *this); }

void UISFX::Start() {
    if (Instance.get() != this) return;
    if (AudioSource* source = audioSource.get()) {
        source->clip = mainMenuMusic;
        source->Play();
    }
    // Each listener holds a Ref rather than a raw pointer, so a button that outlives this
    // component clicks silently.
    Ref<UISFX> self(this);
    for (Button* button : FindObjectsOfType<Button>()) {
        if (!button->isActiveAndEnabled()) continue;
        button->onClick.AddListener([self] {
            if (UISFX* s = self.get()) s->ButtonClickSFX();
        });
    }
}

void UISFX::PlayBtnSFX() {
    AudioSource* source = audioSource.get();
    if (source && SoundEffectsOn()) source->PlayOneShot(buttonClickSFX);
}

void UISFX::PauseMusic() {
    if (AudioSource* source = audioSource.get()) source->Stop();
}

}  // namespace rp
