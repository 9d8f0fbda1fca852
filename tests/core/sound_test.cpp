/*
 * Checks which music plays, which sounds the SFX_On preference silences, and how that preference
 * is read. The fixture adds an AudioSystem and builds a scene with a music object, a separate
 * effects source and a pair of fists, using clips from the system's own library. Sounds are judged
 * by changes in voiceCount and by the state of the music source. The last test needs no audio and
 * compares the reading functions with what was written through PlayerPrefs.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/PunchSFX.h"
#include "core/SFXManager.h"
#include "core/SoundSetting.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Objects.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using test::TestWorld;

class Sound : public ::testing::Test {
protected:
    Sound() {
        // Added before the scene is built, because the builder takes its clips from this service's
        // library.
        audio = &world.engine().AddService<AudioSystem>();
        ClipLibrary& clips = audio->clips();
        world.Build("Gameplay", [&](Scene&) {
            SceneObject& music = SceneObject::Create("Music");
            musicSource = &music.AddComponent<AudioSource>();
            musicSource->loop = true;
            sfx = &music.AddComponent<SFXManager>();
            sfx->normalBackgroundMusic = clips.Get(ClipLibrary::kMusicNormal);
            sfx->intenseBackgroundMusic = clips.Get(ClipLibrary::kMusicIntense);
            sfx->dollarPickupSFX = clips.Get(ClipLibrary::kCashPickup);
            // Effects get a source of their own, apart from the one that loops the music.
            sfx->audioSourceSFX = &SceneObject::Create("Effects").AddComponent<AudioSource>();

            SceneObject& fists = SceneObject::Create("Fists");
            fists.AddComponent<AudioSource>();
            punches = &fists.AddComponent<PunchSFX>();
            punches->firstPunchSFX = clips.Get(ClipLibrary::kPunch1);
            punches->firstKickSFX = clips.Get(ClipLibrary::kKick1);
        });
        world.Step();
    }
    TestWorld world{0.1f};
    AudioSystem* audio = nullptr;
    AudioSource* musicSource = nullptr;
    SFXManager* sfx = nullptr;
    PunchSFX* punches = nullptr;
};

TEST_F(Sound, TheNormalMusicStartsAndASituationChangeRestartsTheMusicOnce) {
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_EQ(musicSource->clip, sfx->normalBackgroundMusic);

    sfx->SetSituation(GameSituation::Intense);
    world.Advance(1.0f);
    // The baseline after about a second of intense music: a restart would drop the time back
    // towards zero, carrying on takes it past this value.
    float intoIntense = musicSource->time();
    sfx->SetSituation(GameSituation::Intense);
    world.Step();
    EXPECT_EQ(musicSource->clip, sfx->intenseBackgroundMusic);
    EXPECT_GT(musicSource->time(), intoIntense) << "the same situation again does not restart";
    EXPECT_EQ(sfx->gameSituation, GameSituation::Intense);
}

TEST_F(Sound, WithSoundEffectsOffBlowsAreSilentButCashAndMusicPlay) {
    PlayerPrefs::SetInt("SFX_On", 0);
    // Voices already sounding are included in this number, so the checks below compare differences
    // only.
    int before = audio->voiceCount();
    // One blow comes by event name and one by direct call, so both routes have to respect the
    // switch.
    punches->OnAnimationEvent("FirstPunch");
    punches->FirstKick();
    EXPECT_EQ(audio->voiceCount(), before);
    sfx->PlayDollarPickupSound();
    EXPECT_EQ(audio->voiceCount(), before + 1);
    EXPECT_TRUE(musicSource->isPlaying());

    PlayerPrefs::SetInt("SFX_On", 1);
    punches->OnAnimationEvent("FirstPunch");
    // No frame has passed since the pickup, so its voice still counts: one for the cash and one
    // for the punch.
    EXPECT_EQ(audio->voiceCount(), before + 2);
}

// The switch is kept between frames; whatever is written to the store is seen by the next read,
// and a switch that holds no number reads as each reader's own default, as a direct read would.
TEST(SoundSetting, TheKeptSwitchFollowsEveryWriteAndEachReadersDefault) {
    TestWorld world;
    struct Case {
        const char* stored;  ///< "" when the player never touched the toggle
        // What a reader gets when it passes 0 or 1 as its default: an untouched store gives 0 and
        // 1, a stored 1 gives 1 both times.
        int defaultZero, defaultOne;
    };
    // The rows share one world and their order matters: the first needs a store nobody has written
    // to, and each later row overwrites the one before.
    for (const Case& c : {Case{"", 0, 1}, Case{"1", 1, 1}, Case{"0", 0, 0}, Case{"text", 0, 1}}) {
        std::string stored = c.stored;
        // "text" is a marker and is not stored itself: it selects writing a string under the same
        // key, replacing the number left by the previous row.
        if (stored == "text")
            PlayerPrefs::SetString("SFX_On", "on");
        else if (!stored.empty())
            PlayerPrefs::SetInt("SFX_On", std::stoi(stored));
        // Two reads follow with different defaults and no write between them, so a kept value must
        // not carry the first reader's default over to the second.
        EXPECT_EQ(StoredSoundSetting(0), c.defaultZero) << c.stored;
        EXPECT_EQ(StoredSoundSetting(1), c.defaultOne) << c.stored;
    }
    // The default passed is the opposite of the stored value both times, so the right answer can
    // only come from the store.
    PlayerPrefs::SetInt("SFX_On", 1);
    EXPECT_TRUE(SoundEffectsOn(0));
    PlayerPrefs::SetInt("SFX_On", 0);
    EXPECT_FALSE(SoundEffectsOn(1));
}

}  // namespace
}  // namespace rp
