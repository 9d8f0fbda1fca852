/*
 * Measures the synthesized clips to make sure each is usable and sounds like what it stands for.
 * The fixture fills one library for the whole suite, and the tests read clips from it and put
 * their samples through the signal measures: peak, loudness, spectrum and length. Since the clips
 * are computed, the checks use ranges and comparisons where taste decides, and exact equality
 * where two ways of making a clip must agree. The tests after the fixture's own use fresh objects,
 * because they look at lookup on first use, at rejected input and at clips whose samples arrive
 * later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MusicLoops.h"
#include "tests/audio/SignalMeasures.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

namespace sm = test::SignalMeasures;

// One library for the suite: the music takes a moment to make under the sanitizers.
class ClipLibraryTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one. The tests share the
    // result, so none of them may change the library.
    static void SetUpTestSuite() {
        library_ = new ClipLibrary();
        library_->GenerateAll();
    }
    static void TearDownTestSuite() {
        delete library_;
        library_ = nullptr;
    }
    static std::shared_ptr<const AudioClip> Clip(std::string_view name) { return library_->Get(name); }
    // Takes the first channel and leaves the others out; it does not mix them, which could cancel
    // sound that differs between the sides.
    static std::vector<float> Mono(const AudioClip& c) { return sm::Channel(c.data(), c.channels(), 0); }

    static ClipLibrary* library_;
};
// A static member that is not inline needs this one definition outside the class.
ClipLibrary* ClipLibraryTest::library_ = nullptr;

TEST_F(ClipLibraryTest, EveryClipIsMadeAndAudibleWithoutClipping) {
    // The fixture has generated everything by now, so the count must equal the number of names; a
    // lower one means some clip failed to be made.
    ASSERT_EQ(library_->generatedCount(), ClipLibrary::Names().size());
    for (std::string_view name : ClipLibrary::Names()) {
        SCOPED_TRACE(std::string(name));
        auto clip = Clip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples() * clip->channels()))
            << "a length known ahead matches the samples made";
        // Taken over all channels together, since data() is interleaved and the peak does not care
        // about the order.
        const float peak = sm::Peak(clip->data());
        EXPECT_GE(peak, 0.3f) << "too quiet to hear in the mix";
        EXPECT_LE(peak, 0.9f) << "no headroom left";
        // Clipping flattens the wave against the rail; a clean clip never sits there.
        auto atRail =
            std::count_if(clip->data().begin(), clip->data().end(), [](float v) { return std::abs(v) >= 0.999f; });
        EXPECT_EQ(atRail, 0);
        // These play round and round, so their first sample has to fit their last one and not
        // silence. The test of the joins covers them instead.
        const bool loop =
            name == ClipLibrary::kCarEngine || name == ClipLibrary::kMusicNormal || name == ClipLibrary::kMusicIntense;
        if (!loop) {
            EXPECT_EQ(clip->data().front(), 0.0f) << "starts from silence, so it starts without a click";
        }
    }
}

TEST_F(ClipLibraryTest, LengthsSuitWhatEachSoundIs) {
    // The limits are wide on purpose: they catch a clip of the wrong kind of length and leave room
    // to tune the sound.
    struct Case {
        std::string_view name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {ClipLibrary::kPistolShot, 0.3f, 0.7f},   {ClipLibrary::kShotgunShot, 0.6f, 1.2f},
        {ClipLibrary::kEmptyClick, 0.05f, 0.25f}, {ClipLibrary::kPunch1, 0.1f, 0.5f},
        {ClipLibrary::kFootstep3, 0.08f, 0.3f},   {ClipLibrary::kButtonClick, 0.02f, 0.15f},
        {ClipLibrary::kDeath, 0.8f, 2.0f},        {ClipLibrary::kPhoneRing, 1.0f, 4.0f},
        {ClipLibrary::kMusicNormal, 8.0f, 30.0f}, {ClipLibrary::kMusicIntense, 6.0f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_GE(Clip(c.name)->length(), c.minSeconds);
        EXPECT_LE(Clip(c.name)->length(), c.maxSeconds);
    }
    const float beat = 60.0f / MusicLoops::kNormalTempo;
    // A loop that is not a whole number of bars would stumble each time it starts over, so this
    // length is checked closely, at four beats to the bar.
    EXPECT_NEAR(Clip(ClipLibrary::kMusicNormal)->length(), beat * 4 * MusicLoops::kBars, 1e-3f) << "whole bars";
}

TEST_F(ClipLibraryTest, GunsSoundDistinct) {
    // A rifle's crack is brightest, a shotgun's boom darker and longer, a heavy gun's thump darkest
    // and longest.
    auto pistol = Clip(ClipLibrary::kPistolShot), rifle = Clip(ClipLibrary::kRifleShot),
         shotgun = Clip(ClipLibrary::kShotgunShot), heavy = Clip(ClipLibrary::kHeavyShot);
    // The centroid stands for brightness. It is worked out with each clip's own rate, so clips at
    // different rates could still be compared.
    const float cPistol = sm::SpectralCentroid(Mono(*pistol), pistol->frequency());
    const float cRifle = sm::SpectralCentroid(Mono(*rifle), rifle->frequency());
    const float cShotgun = sm::SpectralCentroid(Mono(*shotgun), shotgun->frequency());
    // The factors of 1.1 and 0.9 ask for a clear gap, since a bare greater-than would also pass
    // for two sounds nobody could tell apart.
    EXPECT_GT(cRifle, cPistol * 1.1f) << cRifle << " " << cPistol << " " << cShotgun;
    EXPECT_GT(cPistol, cShotgun * 1.1f);
    EXPECT_GT(shotgun->length(), rifle->length());
    EXPECT_LT(sm::SpectralCentroid(Mono(*heavy), heavy->frequency()), cShotgun * 0.9f);
    EXPECT_GT(heavy->length(), shotgun->length());
    // Two steps with the same samples would make walking sound like a machine.
    EXPECT_NE(Clip(ClipLibrary::kFootstep1)->data(), Clip(ClipLibrary::kFootstep2)->data());
}

TEST_F(ClipLibraryTest, LoopsJoinWithoutAStep) {
    for (std::string_view name : {ClipLibrary::kCarEngine, ClipLibrary::kMusicNormal, ClipLibrary::kMusicIntense}) {
        SCOPED_TRACE(std::string(name));
        auto clip = Clip(name);
        for (int ch = 0; ch < clip->channels(); ++ch) {
            auto x = sm::Channel(clip->data(), clip->channels(), ch);
            // The jump from the last sample back to the first is no bigger than the jumps around it.
            const std::size_t n = x.size(), near = static_cast<std::size_t>(clip->frequency() / 100);
            float neighbourhood = 0.0f;
            for (std::size_t i = 1; i < near; ++i) {
                // The largest jump between neighbouring samples within the first and the last 10
                // ms.
                neighbourhood = std::max({neighbourhood, std::abs(x[i] - x[i - 1]), std::abs(x[n - i] - x[n - i - 1])});
            }
            // One percent and a tiny constant allow for rounding, also where the surroundings are
            // almost flat.
            EXPECT_LE(std::abs(x.front() - x.back()), neighbourhood * 1.01f + 1e-6f);
        }
    }
    // A steady engine is as loud at the end as at the start.
    auto engine = Mono(*Clip(ClipLibrary::kCarEngine));
    const std::size_t tenth = engine.size() / 10;
    // Last tenth over first tenth: a ratio away from 1 would be heard as a pulse each time the
    // engine loop comes round.
    EXPECT_NEAR(sm::Rms(engine, engine.size() - tenth, tenth) / sm::Rms(engine, 0, tenth), 1.0f, 0.1f);
}

TEST_F(ClipLibraryTest, MusicHasABeatAndNotes) {
    struct Case {
        std::string_view name;
        float tempo;
    };
    for (Case c : {Case{ClipLibrary::kMusicNormal, MusicLoops::kNormalTempo},
                   Case{ClipLibrary::kMusicIntense, MusicLoops::kIntenseTempo}}) {
        SCOPED_TRACE(std::string(c.name));
        auto clip = Clip(c.name);
        ASSERT_EQ(clip->channels(), 2);
        auto x = Mono(*clip);
        const float rate = static_cast<float>(clip->frequency());
        // Cut down to whole samples, which loses less than one sample a beat, far too little to
        // move the 60 ms windows off the drums.
        const std::size_t beat = static_cast<std::size_t>(60.0f / c.tempo * rate);
        const std::size_t window = static_cast<std::size_t>(0.06f * rate);
        // The 60 ms after each beat carry clearly more energy than the same stretch just before
        // the next one: the drums land on the beat.
        double onBeat = 0.0, offBeat = 0.0;
        // Stops before a last beat that is cut short, so both stretches lie inside the signal for
        // every beat counted.
        for (std::size_t at = 0; at + beat <= x.size(); at += beat) {
            onBeat += sm::Rms(x, at, window);
            offBeat += sm::Rms(x, at + beat - window, window);
        }
        EXPECT_GT(onBeat, offBeat * 1.5);
        // Notes stack their power on a few pitches; white noise spreads it evenly.
        EXPECT_LT(sm::SpectralFlatness(x), 0.1f);
    }
    // 65536 samples fill 16 windows of the default 4096. This is the counter-check: a measure that
    // gave a low value for everything would pass the music and fail here.
    std::vector<float> noise(1 << 16);
    std::uint32_t s = 12345;
    for (float& v : noise) {
        // A linear congruential generator from a fixed seed, so the noise is the same in every
        // run; unsigned overflow simply wraps.
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so they are shifted out. The remaining
        // 24 bits, divided by 2^23 and lowered by 1, lie from -1 to just below 1.
        v = static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
    }
    EXPECT_GT(sm::SpectralFlatness(noise), 0.4f) << "the measure tells noise from music";
}

TEST_F(ClipLibraryTest, CashChimeRingsAtItsNote) {
    auto clip = Clip(ClipLibrary::kCashPickup);
    auto x = Mono(*clip);
    // E6 (1318.5 Hz), after the short B5 lead-in.
    EXPECT_NEAR(sm::DominantFrequency(x, clip->frequency(), static_cast<std::size_t>(0.1f * clip->frequency())),
                1318.5f, 6.0f);
}

TEST_F(ClipLibraryTest, WorkerThreadsMakeTheSameSoundAsFirstUse) {
    // Makes its clips one by one when asked, in another order than the shared library did.
    ClipLibrary lazy;
    for (std::string_view name : {ClipLibrary::kMusicIntense, ClipLibrary::kShotgunShot, ClipLibrary::kPhoneRing}) {
        SCOPED_TRACE(std::string(name));
        // Exact equality of every sample: a clip's sound must not depend on the thread that makes
        // it or on what was made before it.
        EXPECT_EQ(lazy.Get(name)->data(), Clip(name)->data());
    }
}

TEST(ClipLibraryLookup, MakesAClipOnFirstUseAndWarnsOnceForUnknownNames) {
    // Needed for its log, which is searched below for the warning.
    test::TestWorld world;
    ClipLibrary library;
    auto click = library.Get(ClipLibrary::kButtonClick);
    ASSERT_TRUE(click);
    EXPECT_EQ(library.Get(ClipLibrary::kButtonClick), click) << "made once, then shared";
    // Asking for one clip makes that one alone, and asking again adds nothing.
    EXPECT_EQ(library.generatedCount(), 1u);
    EXPECT_EQ(library.Get("trumpet"), nullptr);
    // The second request must come back empty as well, but without a second warning: a name looked
    // up again and again would flood the log.
    EXPECT_EQ(library.Get("trumpet"), nullptr);
    EXPECT_EQ(
        std::count_if(world.log().begin(), world.log().end(),
                      [](const std::string& l) { return l.find("no clip named 'trumpet'") != std::string::npos; }),
        1);
}

TEST(AudioClipCreation, RejectsMalformedPcm) {
    // Three malformed inputs in turn: more channels than two, a rate of zero, and three samples
    // that cannot be shared evenly between two channels.
    EXPECT_THROW(AudioClip::Create("x", 3, 44100, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 0, {0.0f}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 2, 44100, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    // 3000 values over 2 channels are 1500 samples each, and 1500 at 1000 a second last 1.5 s.
    auto stereo = AudioClip::Create("x", 2, 1000, std::vector<float>(3000, 0.0f));
    EXPECT_EQ(stereo->samples(), 1500);
    EXPECT_FLOAT_EQ(stereo->length(), 1.5f);
}

TEST(AudioClipCreation, APendingClipIsTimedAtOnceAndItsSamplesFollow) {
    std::promise<std::vector<float>> samples;
    // A shared future can be copied and stays valid, so the rejected call and the good one can
    // both be given it.
    std::shared_future<std::vector<float>> coming = samples.get_future().share();
    EXPECT_THROW(AudioClip::CreatePending("x", 2, 1000, 0, coming), std::invalid_argument);
    auto clip = AudioClip::CreatePending("x", 2, 1000, 1500, coming);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    // The clip knows its length before any samples exist. They are not read at this point, as this
    // thread is the one that delivers them and waiting for them here could not end.
    EXPECT_FALSE(clip->ready());
    // 1500 samples for each of 2 channels, so the 3000 values match the length promised above.
    samples.set_value(std::vector<float>(3000, 0.25f));
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->data().size(), 3000u);
}

}  // namespace
}  // namespace rp
