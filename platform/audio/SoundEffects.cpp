/*
 * Builds each sound effect by layering tones and filtered noise in a SynthBuffer and turning the
 * result into a clip. Gunshots, blows and cries share the builders Shot, Hit and Cry, which the
 * public functions call with different numbers; the rest lay out their own layers. In each case
 * the layers go in first, then saturation where it is used, then NormalizePeak, and ToClip uses up
 * the buffer last. Since normalising sets the final loudness, the layers' levels matter as a
 * balance between them. The seeds are constants or come from the variant, so the same call asks
 * for the same noise.
 */
#include "platform/audio/SoundEffects.h"

#include <cstdint>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthBuffer.h"

namespace rp::SoundEffects {

namespace {

// Effects peak a little under full scale, so a few at once on the mixer rarely clip.
constexpr float kPeak = 0.89f;

// The recipes below fill this by position, and nearly all fields are floats, so reordering or
// inserting one would still compile and quietly change the guns.
struct ShotRecipe {
    float length;      // seconds
    float thumpFrom;   // Hz at the muzzle blast
    float thumpTo;     // Hz as the blast dies
    float thumpDecay;  // seconds
    float thumpLevel;
    float crackHighpass;  // Hz
    float crackLowpass;   // Hz: brighter for a rifle's supersonic crack
    float crackDecay;     // seconds
    float tailDecay;      // seconds of echo off the street
    float drive;          // saturation
    std::uint32_t seed;
};

// Layers a falling sine thump, a band of noise for the crack and a longer, duller noise for the
// echo. The crack's level is fixed at 1.0, so thumpLevel sets how heavy the gun sounds against it:
// 0.5 for the rifle, 1.3 for the heavy gun.
std::shared_ptr<const AudioClip> Shot(std::string name, const ShotRecipe& r) {
    SynthBuffer b(kSampleRate, r.length);
    b.Tone(0.0f, r.length, r.thumpFrom, r.thumpTo, Wave::Sine, r.thumpLevel, {0.001f, 0.004f, r.thumpDecay, 0.01f});
    b.Noise(0.0f, r.length, 1.0f, {0.0005f, 0.002f, r.crackDecay, 0.01f}, r.crackHighpass, r.crackLowpass, r.seed);
    // The echo starts 10 ms late and is shortened by as much, so it ends with the clip: 0.01 to
    // 0.45 s for the pistol. Its shifted seed keeps it from repeating the crack's noise.
    b.Noise(0.01f, r.length - 0.01f, 0.35f, {0.02f, 0.0f, r.tailDecay, 0.05f}, 150.0f, 1800.0f, r.seed + 7);
    // Saturation reshapes the wave and so its peak, which is why normalising has to follow it.
    b.Saturate(r.drive);
    b.NormalizePeak(kPeak);
    return std::move(b).ToClip(std::move(name));
}

// A fist or a foot landing: a low body thud and a short slap.
std::shared_ptr<const AudioClip> Hit(std::string name, float thudHz, float slapLowpass, float whooshLength,
                                     std::uint32_t seed) {
    // whooshLength is also the moment of impact. With 0.08 the clip lasts 0.38 s: the swing fills
    // the first 0.08 s and the blow the remaining 0.3 s. With 0, as for punches, the blow lands at
    // once.
    const float length = whooshLength + 0.3f;
    SynthBuffer b(kSampleRate, length);
    if (whooshLength > 0.0f) {
        // The two envelope times add up to the whole whoosh, 0.064 + 0.016 s for a length of 0.08,
        // so it is over just as the blow lands.
        b.Noise(0.0f, whooshLength, 0.25f, {whooshLength * 0.8f, 0.0f, 0.0f, whooshLength * 0.2f}, 600.0f, 2500.0f,
                seed + 3);
    }
    // The pitch drops to 45% over the thud, for example from 150 to 67.5 Hz.
    b.Tone(whooshLength, 0.3f, thudHz, thudHz * 0.45f, Wave::Sine, 1.0f, {0.001f, 0.01f, 0.06f, 0.02f});
    b.Noise(whooshLength, 0.3f, 0.8f, {0.0005f, 0.003f, 0.025f, 0.01f}, 200.0f, slapLowpass, seed);
    b.Saturate(1.5f);
    b.NormalizePeak(kPeak);
    return std::move(b).ToClip(std::move(name));
}

// A vowel-like cry: a buzzy source whose pitch falls, with a little vibrato and breath.
std::shared_ptr<const AudioClip> Cry(std::string name, float length, float fromHz, float toHz, std::uint32_t seed) {
    SynthBuffer b(kSampleRate, length);
    // The middle times scale with the length, so a short yelp and a long cry keep the same shape:
    // 0.16 and 0.1 s for a 0.4 s cry, 0.48 and 0.3 s for a 1.2 s one.
    const Envelope voice{0.03f, length * 0.4f, length * 0.25f, 0.05f};
    b.Tone(0.0f, length, fromHz, toHz, Wave::Saw, 0.6f, voice, 0.0f, 6.0f, 0.02f);
    // An octave above the first tone, with the same glide, vibrato and envelope, so the two are
    // heard as one voice.
    b.Tone(0.0f, length, fromHz * 2.0f, toHz * 2.0f, Wave::Triangle, 0.25f, voice, 0.0f, 6.0f, 0.02f);
    b.Noise(0.0f, length, 0.12f, voice, 500.0f, 3000.0f, seed);
    b.NormalizePeak(kPeak);
    return std::move(b).ToClip(std::move(name));
}

}  // namespace

std::shared_ptr<const AudioClip> PistolShot(std::string name) {
    return Shot(std::move(name), {0.45f, 180.0f, 60.0f, 0.05f, 0.9f, 300.0f, 5000.0f, 0.035f, 0.09f, 2.0f, 11});
}

std::shared_ptr<const AudioClip> RifleShot(std::string name) {
    return Shot(std::move(name), {0.6f, 140.0f, 50.0f, 0.05f, 0.5f, 1500.0f, 11000.0f, 0.03f, 0.14f, 2.5f, 23});
}

std::shared_ptr<const AudioClip> ShotgunShot(std::string name) {
    return Shot(std::move(name), {0.9f, 110.0f, 38.0f, 0.1f, 1.0f, 200.0f, 3000.0f, 0.07f, 0.22f, 3.0f, 37});
}

std::shared_ptr<const AudioClip> HeavyShot(std::string name) {
    return Shot(std::move(name), {1.3f, 85.0f, 26.0f, 0.2f, 1.3f, 120.0f, 1800.0f, 0.09f, 0.4f, 3.5f, 47});
}

std::shared_ptr<const AudioClip> EmptyClick(std::string name) {
    // Two clicks 70 ms apart, the second a little weaker and without the metallic tone of the
    // first.
    SynthBuffer b(kSampleRate, 0.15f);
    b.Noise(0.0f, 0.02f, 1.0f, {0.0002f, 0.0f, 0.003f, 0.002f}, 2500.0f, 9000.0f, 41);
    b.Tone(0.0f, 0.02f, 2800.0f, 2600.0f, Wave::Sine, 0.4f, {0.0002f, 0.0f, 0.004f, 0.002f});
    b.Noise(0.07f, 0.02f, 0.7f, {0.0002f, 0.0f, 0.003f, 0.002f}, 2000.0f, 7000.0f, 43);
    b.NormalizePeak(0.7f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> Punch(std::string name, int variant) {
    // Any variant other than 0 gets the second recipe, so 2 sounds the same as 1. Kick chooses in
    // the same way.
    return variant == 0 ? Hit(std::move(name), 150.0f, 3500.0f, 0.0f, 51)
                        : Hit(std::move(name), 115.0f, 2500.0f, 0.0f, 53);
}

std::shared_ptr<const AudioClip> Kick(std::string name, int variant) {
    return variant == 0 ? Hit(std::move(name), 95.0f, 2000.0f, 0.08f, 61)
                        : Hit(std::move(name), 130.0f, 4500.0f, 0.05f, 63);
}

std::shared_ptr<const AudioClip> Footstep(std::string name, int variant) {
    SynthBuffer b(kSampleRate, 0.16f);
    // The thud cycles through 70, 79, 88 and 97 Hz while the scuff's lowpass below cycles through
    // 1800, 2200 and 2600 Hz. As 4 and 3 share no factor, a pairing comes back only after 12
    // variants.
    const float tone = 70.0f + 9.0f * static_cast<float>(variant % 4);
    // Steps by two because the toe uses seed + 1: variant 0 takes 71 and 72, variant 1 takes 73
    // and 74, so neighbours share no noise.
    const auto seed = static_cast<std::uint32_t>(71 + variant * 2);
    b.Tone(0.0f, 0.12f, tone, tone * 0.7f, Wave::Sine, 0.6f, {0.001f, 0.0f, 0.025f, 0.01f});
    b.Noise(0.0f, 0.1f, 0.7f, {0.002f, 0.0f, 0.018f, 0.01f}, 250.0f, 1800.0f + 400.0f * static_cast<float>(variant % 3),
            seed);
    // The heel and then the toe, a few milliseconds apart.
    b.Noise(0.03f, 0.1f, 0.35f, {0.002f, 0.0f, 0.02f, 0.01f}, 400.0f, 3000.0f, seed + 1);
    b.NormalizePeak(0.75f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> Jump(std::string name) {
    SynthBuffer b(kSampleRate, 0.35f);
    b.Noise(0.0f, 0.3f, 0.5f, {0.12f, 0.0f, 0.08f, 0.05f}, 700.0f, 3000.0f, 81);
    b.Tone(0.0f, 0.18f, 190.0f, 240.0f, Wave::Saw, 0.35f, {0.01f, 0.05f, 0.05f, 0.03f}, 0.0f, 5.0f, 0.02f);
    b.NormalizePeak(0.7f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> Landing(std::string name) {
    SynthBuffer b(kSampleRate, 0.35f);
    b.Tone(0.0f, 0.3f, 110.0f, 40.0f, Wave::Sine, 1.0f, {0.001f, 0.01f, 0.07f, 0.02f});
    b.Noise(0.0f, 0.3f, 0.7f, {0.001f, 0.005f, 0.05f, 0.02f}, 150.0f, 1500.0f, 91);
    b.Saturate(1.3f);
    b.NormalizePeak(kPeak);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> HurtCry(std::string name) { return Cry(std::move(name), 0.4f, 320.0f, 230.0f, 101); }

std::shared_ptr<const AudioClip> DeathCry(std::string name) { return Cry(std::move(name), 1.2f, 300.0f, 110.0f, 103); }

std::shared_ptr<const AudioClip> CashPickup(std::string name) {
    // The familiar two-note chime: a short B5 leaping to a ringing E6.
    SynthBuffer b(kSampleRate, 0.6f);
    b.Tone(0.0f, 0.08f, 987.77f, 987.77f, Wave::Square, 0.4f, {0.002f, 0.05f, 0.0f, 0.01f});
    // Starts exactly where the first note ends, and the sine below doubles its frequency to add a
    // shimmer an octave up.
    b.Tone(0.08f, 0.5f, 1318.51f, 1318.51f, Wave::Square, 0.4f, {0.002f, 0.02f, 0.15f, 0.05f});
    b.Tone(0.08f, 0.5f, 2637.02f, 2637.02f, Wave::Sine, 0.15f, {0.002f, 0.0f, 0.08f, 0.05f});
    b.NormalizePeak(0.7f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> ButtonClick(std::string name) {
    SynthBuffer b(kSampleRate, 0.06f);
    b.Tone(0.0f, 0.05f, 1800.0f, 1200.0f, Wave::Sine, 0.8f, {0.0005f, 0.0f, 0.01f, 0.005f});
    b.Noise(0.0f, 0.01f, 0.3f, {0.0002f, 0.0f, 0.002f, 0.002f}, 3000.0f, 0.0f, 111);
    b.NormalizePeak(0.6f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> PopupIn(std::string name) {
    SynthBuffer b(kSampleRate, 0.2f);
    b.Tone(0.0f, 0.18f, 420.0f, 950.0f, Wave::Triangle, 0.8f, {0.01f, 0.08f, 0.05f, 0.03f});
    b.NormalizePeak(0.6f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> PopupOut(std::string name) {
    SynthBuffer b(kSampleRate, 0.2f);
    // PopupIn's sweep run backwards, 950 down to 420 Hz; change both together to keep them a pair.
    b.Tone(0.0f, 0.18f, 950.0f, 420.0f, Wave::Triangle, 0.8f, {0.01f, 0.08f, 0.05f, 0.03f});
    b.NormalizePeak(0.6f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> PhoneRing(std::string name) {
    // Two ringing bursts, each a pair of tones warbled by a 20 Hz bell clapper, then a pause.
    SynthBuffer b(kSampleRate, 2.0f);
    // The bursts cover 0 to 0.4 s and 0.5 to 0.9 s, which leaves 1.1 s of silence before the clip
    // loops.
    for (float start : {0.0f, 0.5f}) {
        b.Tone(start, 0.4f, 1200.0f, 1200.0f, Wave::Square, 0.35f, {0.005f, 0.0f, 0.0f, 0.02f}, 0.0f, 20.0f, 0.06f);
        b.Tone(start, 0.4f, 1500.0f, 1500.0f, Wave::Sine, 0.3f, {0.005f, 0.0f, 0.0f, 0.02f}, 0.0f, 20.0f, 0.06f);
    }
    b.NormalizePeak(0.7f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> MissionComplete(std::string name) {
    // A rising C major arpeggio that lands on a held chord.
    SynthBuffer b(kSampleRate, 1.8f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start every 0.12 s but last 0.3 s, so each rings into the next. The last one runs
        // from 0.36 to 0.66 s, past the chord's entry at 0.5 s, so no gap opens between them.
        b.Tone(0.12f * static_cast<float>(i), 0.3f, notes[i], notes[i], Wave::Triangle, 0.5f,
               {0.005f, 0.05f, 0.12f, 0.03f});
    }
    for (float hz : {523.25f, 659.25f, 783.99f, 1046.5f}) {
        // 0.5 + 1.3 s is exactly the clip's 1.8 s, so a longer chord needs a longer buffer.
        b.Tone(0.5f, 1.3f, hz, hz, Wave::Saw, 0.18f, {0.02f, 0.3f, 0.35f, 0.2f}, 0.0f, 5.0f, 0.004f);
    }
    b.NormalizePeak(0.8f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> CarEngineLoop(std::string name) {
    // Every partial is a whole number of cycles per second and the clip lasts one second, so the
    // loop point is invisible in the waveform.
    SynthBuffer b(kSampleRate, 1.0f, 1, true);
    // No fade at either end: a fade would make the level dip each time the loop comes round.
    const Envelope steady{0.0f, 0.0f, 0.0f, 0.0f};
    b.Tone(0.0f, 1.0f, 40.0f, 40.0f, Wave::Saw, 0.5f, steady);
    b.Tone(0.0f, 1.0f, 80.0f, 80.0f, Wave::Square, 0.25f, steady);
    b.Tone(0.0f, 1.0f, 120.0f, 120.0f, Wave::Sine, 0.2f, steady);
    // The cylinders' firing: short puffs 20 times a second.
    for (int i = 0; i < 20; ++i) {
        // The last puff starts at 0.95 s and ends on the loop point, so the rhythm carries on
        // evenly across it. Each puff has its own seed, 121 to 140, so that they don't all sound
        // alike.
        b.Noise(static_cast<float>(i) * 0.05f, 0.05f, 0.25f, {0.002f, 0.0f, 0.012f, 0.005f}, 80.0f, 900.0f,
                static_cast<std::uint32_t>(121 + i));
    }
    b.Saturate(1.5f);
    b.NormalizePeak(0.7f);
    return std::move(b).ToClip(std::move(name));
}

std::shared_ptr<const AudioClip> CarImpact(std::string name) {
    SynthBuffer b(kSampleRate, 0.6f);
    b.Tone(0.0f, 0.35f, 90.0f, 35.0f, Wave::Sine, 1.0f, {0.001f, 0.02f, 0.09f, 0.02f});
    b.Noise(0.0f, 0.4f, 0.8f, {0.001f, 0.01f, 0.08f, 0.02f}, 120.0f, 2500.0f, 131);
    // The panels and glass ring on a little after the blow.
    b.Noise(0.02f, 0.55f, 0.35f, {0.004f, 0.0f, 0.16f, 0.04f}, 2500.0f, 9000.0f, 137);
    b.Saturate(1.6f);
    b.NormalizePeak(kPeak);
    return std::move(b).ToClip(std::move(name));
}

}  // namespace rp::SoundEffects
