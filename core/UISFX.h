#pragma once

#include <memory>

#include "core/StaticRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioClip;
class AudioSource;

/// Menu music and the click of every button in the scene.
class UISFX : public Component {
public:
    static StaticRef<UISFX> Instance;

    Ref<AudioSource> audioSource;  ///< the source on this object, taken when created
    std::shared_ptr<const AudioClip> mainMenuMusic;
    std::shared_ptr<const AudioClip> buttonClickSFX;

    /// The click, when sound effects are on.
    void PlayBtnSFX();
    void ButtonClickSFX() { PlayBtnSFX(); }
    void PauseMusic();

    void Awake() override;
    /// Starts the menu music and gives a click to every button active at that moment; buttons
    /// made later get none from here.
    void Start() override;
    void OnDestroy() override;
};

}  // namespace rp
