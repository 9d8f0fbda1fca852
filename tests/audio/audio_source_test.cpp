/*
 * Drives audio sources through simulated time and checks when their voices start, end and reach
 * the device. Most tests run twice, once on the silent backend and once on OpenAL with its null
 * driver, since the playback rules may not depend on a device. Sources say what should play, the
 * audio system times one voice for each sound, and a limited number of these are also mixed by the
 * device. Changes to a source reach the voice counts as the world steps, so tests step before they
 * count. The later tests cover the choice of backend, the preloading of clips, the channel limit
 * and a world without audio.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MusicLoops.h"
#include "platform/scene/Objects.h"
#include "platform/time/Clock.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// A clip of `seconds` of a quiet square wave at a low rate: long enough to time, cheap to upload.
std::shared_ptr<const AudioClip> Beep(float seconds, std::string name = "beep") {
    // The sign flips every 20 samples, so one wave is 40 samples long, or 200 Hz at this rate. A
    // half-second clip is 4000 samples.
    const int rate = 8000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 0.2f : -0.2f;
    return AudioClip::Create(std::move(name), 1, rate, std::move(samples));
}

// Silent runs without a device; OpenALNull goes through the real OpenAL code, whose null driver
// throws the sound away and so needs no sound card.
enum class Backend { Silent, OpenALNull };

EngineSettings SettingsFor(Backend b) {
    EngineSettings s = test::TestWorld::DefaultSettings();
    // The backend follows from two settings that have to agree, this one and the driver list in
    // AudioFor, so tests pass the same Backend to both.
    s.headless = b == Backend::Silent;
    return s;
}

AudioSettings AudioFor(Backend b, int voices = 32) {
    AudioSettings a;
    a.openalDrivers = b == Backend::OpenALNull ? "null" : "";
    // These tests bring their own clips, so making the whole library for each world would be
    // wasted time. The preload test switches it back on.
    a.preloadClips = false;
    a.maxDeviceVoices = voices;
    return a;
}

// Every playback rule must hold the same whether or not a device mixes the sound.
class AudioPlayback : public ::testing::TestWithParam<Backend> {
protected:
    // The audio service is added before the scene is built, so it is already there when the source
    // comes to life.
    AudioPlayback() : world_(1.0f / 60.0f, SettingsFor(GetParam())) {
        audio_ = &world_.engine().AddService<AudioSystem>(AudioFor(GetParam()));
        world_.Build("Audio", [this](Scene&) {
            auto& o = SceneObject::Create("Speaker");
            source_ = &o.AddComponent<AudioSource>();
            // Cleared while the scene is being built, so nothing sounds until a test calls Play.
            source_->playOnAwake = false;
        });
    }

    test::TestWorld world_;
    // Plain pointers to things created through world_, which must outlive their use; nothing here
    // frees them.
    AudioSystem* audio_ = nullptr;
    AudioSource* source_ = nullptr;
};

// The lambda puts the backend's name into the test name, so a failure tells which of the two broke
// the rule.
INSTANTIATE_TEST_SUITE_P(Backends, AudioPlayback, ::testing::Values(Backend::Silent, Backend::OpenALNull),
                         [](const auto& p) { return p.param == Backend::Silent ? "Silent" : "OpenALNull"; });

TEST_P(AudioPlayback, UsesTheBackendAsked) {
    EXPECT_EQ(audio_->hasDevice(), GetParam() == Backend::OpenALNull) << audio_->backendName();
}

TEST_P(AudioPlayback, ClipStopsWhenItHasRunOutAtItsPitch) {
    struct Case {
        float pitch;
        float expectedSeconds;
    };
    // One second of sound lasts 1 / pitch seconds. At pitch 2 the clip is checked after 0.45 s,
    // when it should stand at 0.9 s, and again after 0.525 s, when it is over.
    for (Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
        SCOPED_TRACE(c.pitch);
        source_->clip = Beep(1.0f);
        source_->pitch = c.pitch;
        source_->Play();
        world_.Step();
        world_.Advance(c.expectedSeconds * 0.9f);
        EXPECT_TRUE(source_->isPlaying());
        // The tolerance leaves room for a frame or so: at pitch 2, one step of 1/60 s moves the
        // clip by 0.033 s.
        EXPECT_NEAR(source_->time(), c.expectedSeconds * 0.9f * c.pitch, 0.05f);
        world_.Advance(c.expectedSeconds * 0.15f);
        EXPECT_FALSE(source_->isPlaying());
        // A clip that has run out is back at the start, not parked at its end.
        EXPECT_EQ(source_->time(), 0.0f);
        EXPECT_EQ(audio_->voiceCount(), 0);
    }
}

TEST_P(AudioPlayback, LoopingClipKeepsPlayingAndWraps) {
    source_->clip = Beep(0.5f);
    source_->loop = true;
    source_->Play();
    // Three full rounds of 0.5 s and 0.2 s into the fourth, so a position that did not wrap would
    // read 1.7.
    world_.Advance(1.7f);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_GE(source_->time(), 0.0f);
    EXPECT_LT(source_->time(), 0.5f);
    source_->loop = false;
    // Longer than the whole clip, so wherever the loop stood when it was switched off, the last
    // round is over.
    world_.Advance(0.55f);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_P(AudioPlayback, PausedGameDoesNotHoldSoundsBack) {
    source_->clip = Beep(0.5f);
    source_->Play();
    // Steps go on while scaled time stands still. The clip must still end after its 0.5 s, so
    // voices have to be timed by unscaled time.
    Time::SetTimeScale(0.0f);
    world_.Advance(0.6f);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_P(AudioPlayback, PlayRestartsFromTheStartAndSetTimeSeeks) {
    source_->clip = Beep(1.0f);
    source_->Play();
    world_.Advance(0.5f);
    source_->Play();
    world_.Step();
    // After one step the position is about 0.017 s; had Play not restarted the clip it would be
    // past 0.5.
    EXPECT_LT(source_->time(), 0.05f);
    source_->SetTime(0.9f);
    // Read without a step in between: a seek shows at once. The remaining 0.1 s then runs out
    // within the 0.15 s below.
    EXPECT_NEAR(source_->time(), 0.9f, 1e-4f);
    world_.Advance(0.15f);
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(audio_->voiceCount(), 0) << "a restart leaves no orphan voice behind";
}

TEST_P(AudioPlayback, OneShotsEndOnTheirOwnBesideTheClip) {
    source_->clip = Beep(2.0f);
    source_->loop = true;
    source_->Play();
    source_->PlayOneShot(Beep(0.3f, "shot"), 0.5f);
    AudioSource::PlayClipAtPoint(Beep(0.4f, "bang"), {3, 0, 4});
    world_.Step();
    // One voice each for the looping clip, the one-shot and the clip at a point. Half a second
    // later the 0.3 s and 0.4 s sounds are over and the loop is left.
    EXPECT_EQ(audio_->voiceCount(), 3);
    world_.Advance(0.5f);
    EXPECT_EQ(audio_->voiceCount(), 1);
    EXPECT_TRUE(source_->isPlaying());
}

TEST_P(AudioPlayback, DisablingSilencesEverythingAndPlayOnAwakeRestarts) {
    source_->clip = Beep(2.0f);
    // Set after the scene was built, so it plays no part in the first start; it is what brings the
    // clip back when the object is switched on again.
    source_->playOnAwake = true;
    source_->Play();
    source_->PlayOneShot(Beep(1.0f, "shot"));
    world_.Advance(0.5f);
    source_->gameObject().SetActive(false);
    // The source answers at once, while the voice counts are read after the next step.
    EXPECT_FALSE(source_->isPlaying());
    world_.Step();
    EXPECT_EQ(audio_->voiceCount(), 0);
    EXPECT_EQ(audio_->heardVoiceCount(), 0);

    source_->gameObject().SetActive(true);
    world_.Step();
    EXPECT_TRUE(source_->isPlaying());
    // A fresh start and not a resume, which would stand at about 0.5 s.
    EXPECT_LT(source_->time(), 0.05f);
}

// Both the clip's own voice and the one-shot have to go with their source, although each has more
// than half a second left to play.
TEST_P(AudioPlayback, DestroyedSourceLeavesNoVoice) {
    source_->clip = Beep(2.0f);
    source_->Play();
    source_->PlayOneShot(Beep(1.0f, "shot"));
    world_.Step();
    Destroy(source_->gameObject());
    world_.Step(2);
    EXPECT_EQ(audio_->voiceCount(), 0);
}

// Three ways to have nothing: a source without a clip, a null one-shot and a clip with no samples.
// The last is a valid clip, so it is playback that has to turn it away.
TEST_P(AudioPlayback, NothingToPlayIsIgnored) {
    source_->Play();
    source_->PlayOneShot(nullptr);
    AudioSource::PlayClipAtPoint(AudioClip::Create("empty", 1, 8000, {}), {});
    world_.Step();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(audio_->voiceCount(), 0);
}

TEST(AudioBackendChoice, HeadlessRunUsesTheSilentBackendAndSaysSo) {
    test::TestWorld world;
    auto& audio = world.engine().AddService<AudioSystem>(AudioFor(Backend::Silent));
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.backendName(), "silent");
    EXPECT_TRUE(world.LogContains("Audio backend: silent (headless run"));
}

TEST(AudioBackendChoice, WindowedRunOpensOpenALNullDriverAndSaysSo) {
    test::TestWorld world(1.0f / 60.0f, SettingsFor(Backend::OpenALNull));
    auto& audio = world.engine().AddService<AudioSystem>(AudioFor(Backend::OpenALNull));
    // Without a device the log line below could not appear, so the test stops here and prints the
    // backend it got instead.
    ASSERT_TRUE(audio.hasDevice()) << audio.backendName();
    EXPECT_TRUE(world.LogContains("Audio backend: OpenAL Soft, null driver"));
}

// A count of 0 would leave no channel to play on, so it is raised to the lower limit of 1 and the
// run goes on.
TEST(AudioBackendChoice, BadVoiceCountIsClampedWithAWarning) {
    test::TestWorld world;
    world.engine().AddService<AudioSystem>(AudioFor(Backend::Silent, 0));
    EXPECT_TRUE(world.LogContains("maxDeviceVoices 0 is outside 1..256; using 1"));
}

TEST(AudioBackendChoice, EveryRunStartsTheClipsOnWorkersAndTheMusicComesAtOnce) {
    for (Backend b : {Backend::Silent, Backend::OpenALNull}) {
        SCOPED_TRACE(b == Backend::Silent ? "silent" : "OpenAL");
        test::TestWorld world(1.0f / 60.0f, SettingsFor(b));
        AudioSettings settings = AudioFor(b);
        settings.preloadClips = true;
        auto& audio = world.engine().AddService<AudioSystem>(settings);
        EXPECT_TRUE(
            world.LogContains(fmt::format("Audio: making {} clips on worker threads", ClipLibrary::Names().size())));
        // Their length is known without their samples, so they are handed out at once and count as
        // made while workers still fill them.
        EXPECT_EQ(audio.clips().generatedCount(), 2u) << "the two music loops, whose length is known ahead";
        AudioSource* music = nullptr;
        world.Build("Music", [&](Scene&) {
            music = &SceneObject::Create("Music").AddComponent<AudioSource>();
            music->playOnAwake = false;
            music->loop = true;
            music->clip = audio.clips().Get(ClipLibrary::kMusicNormal);
        });
        ASSERT_TRUE(music->clip);
        // Four beats to a bar, 60 / tempo seconds to a beat: at a tempo of 120 a bar would take 2
        // s.
        EXPECT_NEAR(music->clip->length(), 4.0f * 60.0f / MusicLoops::kNormalTempo * MusicLoops::kBars, 1e-3f);
        music->Play();
        world.Step(3);
        EXPECT_TRUE(music->isPlaying()) << "timed from the start, whether or not its samples are there";
        // Once the samples are there the device mixes the voice too.
        EXPECT_EQ(music->clip->data().size(), static_cast<std::size_t>(music->clip->samples() * 2));
        // The device gets one more step to take up the voice now that its samples exist. The
        // silent backend has no device, so nothing is ever heard there.
        world.Step(1);
        EXPECT_EQ(audio.heardVoiceCount(), b == Backend::OpenALNull ? 1 : 0);
        // Any other clip asked for early is waited for, and comes whole.
        EXPECT_GT(audio.clips().Get(ClipLibrary::kPopupIn)->samples(), 0);
    }
}

// Three sources share two channels. All three are timed as voices from the start, but just two are
// heard; the short one ends within 0.4 s and frees its channel while the others still have over a
// second to go.
TEST(AudioDeviceChannels, VoicesBeyondTheDeviceWaitForAChannel) {
    test::TestWorld world(1.0f / 60.0f, SettingsFor(Backend::OpenALNull));
    auto& audio = world.engine().AddService<AudioSystem>(AudioFor(Backend::OpenALNull, 2));
    ASSERT_TRUE(audio.hasDevice());
    std::vector<AudioSource*> sources;
    world.Build("Crowd", [&](Scene&) {
        for (float seconds : {0.3f, 2.0f, 2.0f}) {
            auto& s = SceneObject::Create("Speaker").AddComponent<AudioSource>();
            // Neither playOnAwake nor Play is touched here: the sources start by themselves on the
            // default setting.
            s.clip = Beep(seconds);
            sources.push_back(&s);
        }
    });
    world.Step();
    EXPECT_EQ(audio.voiceCount(), 3);
    EXPECT_EQ(audio.heardVoiceCount(), 2);
    world.Advance(0.4f);
    EXPECT_FALSE(sources[0]->isPlaying());
    // The waiting voice kept its place in time without a channel, so it must not have been
    // dropped.
    EXPECT_TRUE(sources[2]->isPlaying());
    EXPECT_EQ(audio.heardVoiceCount(), 2) << "the freed channel goes to the waiting voice";
}

// Nothing adds an AudioSystem here, so a clip set to start by itself, a one-shot and a listener
// all have to cope without one, and the source reports that it is not playing.
TEST(AudioWithoutService, SourcesDoNothingQuietly) {
    test::TestWorld world;
    AudioSource* source = nullptr;
    world.Build("NoAudio", [&](Scene&) {
        source = &SceneObject::Create("Speaker").AddComponent<AudioSource>();
        source->clip = Beep(1.0f);
        SceneObject::Create("Ears").AddComponent<AudioListener>();
    });
    source->PlayOneShot(Beep(0.2f));
    world.Step();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

}  // namespace
}  // namespace rp
