#pragma once

#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace rp {

class AudioSource;
class Slider;
class Text;
class Toggle;

/// The settings panel: menu music and sound effects switches, and the player's volumes, look,
/// window and the list of controls. Everything but the music switch is stored at once.
class SettingsMenu : public Component {
public:
    struct Resolution {
        int width;
        int height;
    };
    /// The window sizes the resolution button steps through.
    static constexpr std::array<Resolution, 4> kResolutions{{{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}}};

    Ref<AudioSource> backgroundMusicAudioSource;
    Ref<Toggle> musicToggle;
    Ref<Toggle> SFXToggle;

    Ref<Slider> musicVolumeSlider;    ///< 0..100
    Ref<Slider> effectsVolumeSlider;  ///< 0..100
    Ref<Slider> sensitivitySlider;    ///< percent, PlayerSettings' range
    Ref<Toggle> invertLookToggle;
    Ref<Toggle> fullscreenToggle;
    Ref<Text> resolutionText;
    /// The keyboard choice of the panel under this one, held while this one is up.
    Ref<Component> coveredKeys;

    /// Binds the switches, then shows the stored sound-effects setting, which runs its handler
    /// when it differs from the switch as built.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PauseMusic();
    void PlayMusic();
    void PlaySFX();
    /// The next size of kResolutions after the stored one, stored and given to the window.
    void NextResolution();
    void Close();

private:
    void OnMusicToggle(bool value);
    void OnSFXToggle(bool value);
    void OnFullscreenToggle(bool value);
    void ShowResolution();
    void BindPlayerSettings();
};

}  // namespace rp
