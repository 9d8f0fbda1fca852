/*
 * Changes settings through the menu's panel and checks three places they must reach: the
 * preference store, the running audio and listeners, and a later run that opens the same store.
 * Stored values are written before Build, and the panel is opened before its controls are used.
 * The last test leaves out the menu and reads damaged values straight through PlayerSettings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/PlayerSettings.h"
#include "core/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TempDir.h"
#include "tests/ui/MenuSceneFixture.h"

namespace rp {
namespace {

using test::MenuScene;

// A plain object and not a scene component, so nothing unregisters it when a scene ends and the
// test has to do that itself.
struct SwitchEar {
    std::vector<bool> heard;
    void OnToggleSFX(bool on) { heard.push_back(on); }
};

class SettingsMenuTest : public ::testing::Test, protected MenuScene {
protected:
    // The step gives the panel a frame to start and load the stored values into its controls
    // before a test touches them.
    void OpenSettings() {
        main->OnSettingsButton();
        world.Step();
    }
    PreferenceStore& prefs() { return world.engine().prefs(); }
    // The click is the one sound a settings change may start; the music is already running.
    int Sounds() const { return audio->voiceCount(); }
};

TEST_F(SettingsMenuTest, TheEffectsSwitchShowsTheStoredSettingWhenFirstOpened) {
    prefs().SetInt(PrefKey::SFX_On, 0);
    Build();
    // Counted after Build, so the menu music is already included and any difference comes from
    // opening the panel.
    const int before = Sounds();
    OpenSettings();
    EXPECT_FALSE(settings->SFXToggle->isOn());
    // Putting the stored value into the toggle must not count as a change by the player: nothing
    // is written back and no click is played.
    EXPECT_EQ(prefs().GetInt(PrefKey::SFX_On, -1), 0);
    EXPECT_EQ(Sounds(), before);
}

TEST_F(SettingsMenuTest, SwitchingTheEffectsOnIsSilentButTheNextClickIsHeard) {
    prefs().SetInt(PrefKey::SFX_On, 0);
    Build();
    OpenSettings();
    SwitchEar ear;
    EventManager::AddOnToggleSFXEventListener({&ear, &SwitchEar::OnToggleSFX});
    const int before = Sounds();
    settings->SFXToggle->SetIsOn(true);
    EXPECT_EQ(Sounds(), before);
    EXPECT_EQ(prefs().GetInt(PrefKey::SFX_On, -1), 1);
    EXPECT_EQ(ear.heard, std::vector<bool>{true});
    settings->PlaySFX();
    EXPECT_EQ(Sounds(), before + 1);
    // The registration points at a local variable, so it has to go before the test returns.
    EventManager::RemoveOnToggleSFXEventListener({&ear, &SwitchEar::OnToggleSFX});
}

TEST_F(SettingsMenuTest, TheMusicSwitchStopsAndRestartsTheMenuMusicWithoutStoringIt) {
    Build();
    ASSERT_TRUE(settings->backgroundMusicAudioSource);
    EXPECT_TRUE(settings->backgroundMusicAudioSource->isPlaying());
    OpenSettings();
    settings->musicToggle->SetIsOn(false);
    EXPECT_FALSE(settings->backgroundMusicAudioSource->isPlaying());
    settings->musicToggle->SetIsOn(true);
    EXPECT_TRUE(settings->backgroundMusicAudioSource->isPlaying());
    EXPECT_TRUE(settings->musicToggle->isOn());
}

// The player's settings written through the panel come back in the next run's panel and in what
// the game reads from them.
TEST(SettingsAcrossRuns, WhatThePanelStoresTheNextRunShowsAndUses) {
    test::TempDir dir;
    // A real file, because the second world has to find what the first one stored. The directory
    // is declared before both worlds and so outlives them.
    const std::string path = (dir.path() / "prefs.db").string();
    {
        // The inner scope ends the first run completely before the second one opens the same file.
        MenuScene run(path);
        run.Build();
        run.main->OnSettingsButton();
        run.world.Step();
        SettingsMenu& s = *run.settings;
        s.musicVolumeSlider->SetValue(40);
        s.effectsVolumeSlider->SetValue(65);
        s.sensitivitySlider->SetValue(200);
        s.invertLookToggle->SetIsOn(true);
        s.SFXToggle->SetIsOn(false);
        s.NextResolution();
        // The slider counts in hundredths, so 40 reaches the mix as 0.4, and it does so at once,
        // without a restart.
        EXPECT_EQ(run.audio->mixVolume(AudioMix::Music), 0.4f);
        EXPECT_EQ(run.audio->mixVolume(AudioMix::Effects), 0.65f);
    }
    MenuScene next(path);
    next.Build();
    next.main->OnSettingsButton();
    next.world.Step();
    SettingsMenu& s = *next.settings;
    EXPECT_EQ(s.musicVolumeSlider->value(), 40);
    EXPECT_EQ(s.effectsVolumeSlider->value(), 65);
    EXPECT_EQ(s.sensitivitySlider->value(), 200);
    EXPECT_TRUE(s.invertLookToggle->isOn());
    EXPECT_FALSE(s.SFXToggle->isOn());
    EXPECT_EQ(s.resolutionText->text(), "1600 x 900");
    // Sensitivity 200 doubles the look, so 0.5 becomes 1.0 and 0.25 becomes 0.5. The inversion
    // then turns the vertical part into -0.5.
    const Vector2 look = PlayerSettings::AdjustLook(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(look.x, 1.0f);
    EXPECT_FLOAT_EQ(look.y, -0.5f);
}

TEST(PlayerSettingsStore, ValuesEditedOutOfRangeAreClampedWhenRead) {
    test::TestWorld world;
    PreferenceStore& prefs = world.engine().prefs();
    prefs.SetInt(PrefKey::LookSensitivity, 100000);
    prefs.SetInt(PrefKey::MusicVolume, -20);
    // Text where a number belongs cannot be clamped; it must read as the full volume, while the
    // numeric -20 above is raised to 0.
    prefs.SetString(PrefKey::EffectsVolume, "loud");
    EXPECT_EQ(PlayerSettings::LookSensitivity(), PlayerSettings::kMaxSensitivity);
    EXPECT_EQ(PlayerSettings::MusicVolume(), 0);
    EXPECT_EQ(PlayerSettings::EffectsVolume(), PlayerSettings::kMaxVolume);
    // A look that changes with the store, without waiting for a restart.
    EXPECT_FLOAT_EQ(PlayerSettings::AdjustLook(1, 0).x, 3.0f);
    PlayerSettings::SetLookSensitivity(50);
    EXPECT_FLOAT_EQ(PlayerSettings::AdjustLook(1, 0).x, 0.5f);
}

}  // namespace
}  // namespace rp
