#pragma once

#include <memory>

#include "core/GameSituation.h"
#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioSource;

/// Background music that follows the tension of play, and the cash pickup sound.
class SFXManager : public Component {
public:
    static StaticRef<SFXManager> Instance;

    Ref<AudioSource> audioSourceBackgroundMusic;  ///< the source on this object, taken when created
    Ref<AudioSource> audioSourceSFX;
    std::shared_ptr<const AudioClip> dollarPickupSFX;
    std::shared_ptr<const AudioClip> normalBackgroundMusic;
    std::shared_ptr<const AudioClip> intenseBackgroundMusic;
    GameSituation gameSituation = GameSituation::Normal;

    /// Switches the music when the situation changes; the same situation again changes nothing.
    void SetSituation(GameSituation situation);
    void SetGameSituation(GameSituation situation) { SetSituation(situation); }
    void PlayNormalBackgroundMusic();
    void PlayIntenseBackgroundMusic();
    /// Plays whatever the sound setting says: a pickup is always heard.
    void PlayDollarPickupSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayMusic(const std::shared_ptr<const AudioClip>& music);
};

}  // namespace rp
