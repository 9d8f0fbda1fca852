/*
 * Keeps one background track on the object's own source and swaps it when the game situation
 * changes. Awake claims the shared instance, Start begins the normal track for the claimant alone,
 * and OnDestroy gives the claim up.
 */
#include "core/SFXManager.h"

#include "core/SingleInstance.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Objects.h"

namespace rp {

StaticRef<SFXManager> SFXManager::Instance;

void SFXManager::Awake() {
    audioSourceBackgroundMusic = GetComponent<AudioSource>();
    if (!ClaimInstance(Instance, *this)) return;
}

void SFXManager::OnDestroy() { ReleaseInstance(Instance, *this); }

void SFXManager::Start() {
    if (Instance.get() == this) PlayNormalBackgroundMusic();
}

void SFXManager::PlayMusic(const std::shared_ptr<const AudioClip>& music) {
    AudioSource* source = audioSourceBackgroundMusic.get();
    if (!source) return;
    source->clip = music;
    source->Play();
}

void SFXManager::SetSituation(GameSituation situation) {
    if (situation != gameSituation) {
        PlayMusic(situation == GameSituation::Intense ? intenseBackgroundMusic : normalBackgroundMusic);
    }
    gameSituation = situation;
}

// Leaves gameSituation as it is: after a direct call here while it is Intense,
// SetSituation(Intense) sees no change and the normal track plays on.
void SFXManager::PlayNormalBackgroundMusic() { PlayMusic(normalBackgroundMusic); }

void SFXManager::PlayIntenseBackgroundMusic() { PlayMusic(intenseBackgroundMusic); }

void SFXManager::PlayDollarPickupSound() {
    if (AudioSource* sfx = audioSourceSFX.get()) sfx->PlayOneShot(dollarPickupSFX);
}

}  // namespace rp
