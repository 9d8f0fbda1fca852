/*
 * Connects the settings panel's controls to the stored settings, the music source and the window.
 * Start adds the listeners and fills in the controls; after that each change comes in through a
 * listener, is applied or stored at once, and there is no separate save step. Window settings pass
 * through CurrentWindow, which starts from the live window and lets WindowPreference have the last
 * word. While the panel is enabled it switches off the key handling of the menu it covers.
 */
#include "ui/SettingsMenu.h"

#include <cmath>

#include <fmt/format.h>

#include "core/EventManager.h"
#include "core/PlayerSettings.h"
#include "core/PreferenceKeys.h"
#include "core/UISFX.h"
#include "core/WindowPreference.h"
#include "platform/app/Debug.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/HudTrace.h"

namespace rp {

namespace {

void Click() {
    if (UISFX* sfx = UISFX::Instance.get()) sfx->PlayBtnSFX();
}

// The player's own window; none headless, where the screen size belongs to the run.
Window* PlayerWindow() {
    RenderService* render = Engine::Current().GetService<RenderService>();
    // Callers treat null as having no window to change: they still store the preference and only
    // skip the resize or the fullscreen switch.
    if (!render || render->window().headless()) return nullptr;
    return &render->window();
}

StoredWindow CurrentWindow() {
    // The screen size stands in when there is no player window; otherwise the window's own size
    // and fullscreen state replace it before the preference is loaded.
    StoredWindow now{Screen::width(), Screen::height(), false};
    if (Window* w = PlayerWindow()) {
        w->Size(now.width, now.height);
        now.fullscreen = w->fullscreen();
    }
    return WindowPreference::Load(now);
}

// Rounds to the nearest whole number, where a plain cast would cut: 49.6 is stored as 50, not 49.
int Percent(float value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void SettingsMenu::OnEnable() {
    HudTrace::Menu("SettingsMenu", "opened");
    // The covered menu would otherwise answer the same keys behind this panel. OnDisable gives
    // them back, however the panel was closed.
    if (Component* keys = coveredKeys.get()) keys->SetEnabled(false);
}

void SettingsMenu::OnDisable() {
    if (Component* keys = coveredKeys.get()) keys->SetEnabled(true);
}

void SettingsMenu::Start() {
    // The listeners belong to the toggles, which may outlive this component, so they hold a Ref
    // and do nothing once it is gone.
    Ref<SettingsMenu> self(this);
    if (Toggle* music = musicToggle.get()) {
        music->onValueChanged.AddListener([self](bool on) {
            if (SettingsMenu* s = self.get()) s->OnMusicToggle(on);
        });
    }
    if (Toggle* sfx = SFXToggle.get()) {
        sfx->onValueChanged.AddListener([self](bool on) {
            if (SettingsMenu* s = self.get()) s->OnSFXToggle(on);
        });
        // With no stored value the effects count as on. Anything stored other than 1 shows as off.
        sfx->SetIsOn(PlayerPrefs::GetInt(PrefKey::SFX_On, 1) == 1);
    }
    BindPlayerSettings();
}

void SettingsMenu::OnMusicToggle(bool value) {
    HudTrace::Menu("SettingsMenu", value ? "music_on" : "music_off");
    // The music switch only starts or stops the source; unlike the effects switch, it stores
    // nothing here.
    if (value) {
        PlayMusic();
    } else {
        PauseMusic();
    }
    Click();
}

void SettingsMenu::OnSFXToggle(bool value) {
    HudTrace::Menu("SettingsMenu", value ? "sfx_on" : "sfx_off");
    // Asked before the new value is stored, so switching the effects on is itself silent.
    if (value) Click();
    EventManager::InvokeOnToggleSFXEvent(value);
    PlayerPrefs::SetInt(PrefKey::SFX_On, value ? 1 : 0);
    Debug::Log("SFX_On: {}", PlayerPrefs::GetInt(PrefKey::SFX_On));
}

void SettingsMenu::PauseMusic() {
    if (AudioSource* music = backgroundMusicAudioSource.get()) music->Stop();
}

void SettingsMenu::PlayMusic() {
    if (AudioSource* music = backgroundMusicAudioSource.get()) music->Play();
}

void SettingsMenu::PlaySFX() { Click(); }

void SettingsMenu::BindPlayerSettings() {
    Ref<SettingsMenu> self(this);
    // The stored value is put in silently and before the listener is added, so showing a setting
    // does not write it back. The lambda keeps a copy of the store function and nothing of this
    // menu, so it stays valid without a Ref.
    auto bindSlider = [](const Ref<Slider>& ref, int stored, auto store) {
        Slider* slider = ref.get();
        if (!slider) return;
        slider->SetValueWithoutNotify(static_cast<float>(stored));
        slider->onValueChanged.AddListener([store](float value) { store(Percent(value)); });
    };
    bindSlider(musicVolumeSlider, PlayerSettings::MusicVolume(), PlayerSettings::SetMusicVolume);
    bindSlider(effectsVolumeSlider, PlayerSettings::EffectsVolume(), PlayerSettings::SetEffectsVolume);
    bindSlider(sensitivitySlider, PlayerSettings::LookSensitivity(), PlayerSettings::SetLookSensitivity);
    if (Toggle* invert = invertLookToggle.get()) {
        invert->SetIsOnWithoutNotify(PlayerSettings::InvertLook());
        invert->onValueChanged.AddListener([](bool on) {
            HudTrace::Menu("SettingsMenu", on ? "invert_look_on" : "invert_look_off");
            PlayerSettings::SetInvertLook(on);
            Click();
        });
    }
    if (Toggle* fullscreen = fullscreenToggle.get()) {
        fullscreen->SetIsOnWithoutNotify(CurrentWindow().fullscreen);
        fullscreen->onValueChanged.AddListener([self](bool on) {
            if (SettingsMenu* s = self.get()) s->OnFullscreenToggle(on);
        });
    }
    ShowResolution();
}

void SettingsMenu::OnFullscreenToggle(bool value) {
    HudTrace::Menu("SettingsMenu", value ? "fullscreen_on" : "fullscreen_off");
    // Loads the whole record first so that only the fullscreen flag changes and the stored size is
    // kept.
    StoredWindow window = CurrentWindow();
    window.fullscreen = value;
    WindowPreference::Store(window);
    if (Window* w = PlayerWindow()) w->SetFullscreen(value);
    Click();
}

void SettingsMenu::NextResolution() {
    HudTrace::Menu("SettingsMenu", "resolution");
    StoredWindow window = CurrentWindow();
    // A size of the player's own (a dragged window edge) steps on to the first listed one.
    std::size_t next = 0;
    for (std::size_t i = 0; i < kResolutions.size(); ++i) {
        if (kResolutions[i].width == window.width && kResolutions[i].height == window.height) {
            // The remainder sends the last size back to the first: in a list of four, a match at 1
            // gives 2 and a match at 3 gives 0.
            next = (i + 1) % kResolutions.size();
        }
    }
    window.width = kResolutions[next].width;
    window.height = kResolutions[next].height;
    WindowPreference::Store(window);
    // In fullscreen the new size is only stored and shown; the window itself is left as it is.
    if (Window* w = PlayerWindow(); w && !w->fullscreen()) w->SetSize(window.width, window.height);
    // Must follow the store, because the label is read back through CurrentWindow and would show
    // the old size before it.
    ShowResolution();
    Click();
}

void SettingsMenu::ShowResolution() {
    if (Text* label = resolutionText.get()) {
        const StoredWindow window = CurrentWindow();
        label->SetText(fmt::format("{} x {}", window.width, window.height));
    }
}

void SettingsMenu::Close() {
    HudTrace::Menu("SettingsMenu", "closed");
    Click();
    // Switching the object off runs OnDisable, which hands the keys back to the covered menu.
    gameObject().SetActive(false);
}

}  // namespace rp
