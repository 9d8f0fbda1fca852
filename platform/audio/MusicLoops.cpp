#include "platform/audio/MusicLoops.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthBuffer.h"

namespace rp::MusicLoops {

namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes
constexpr int kRest = -100;
// Natural minor, degree by degree over two octaves' worth of digits.
constexpr std::array<int, 10> kMinorScale{0, 2, 3, 5, 7, 8, 10, 12, 14, 15};

// A bar's chord: MIDI note of the root and the intervals stacked on it.
struct Chord {
    int root;
    std::array<int, 3> intervals;
};

struct Arrangement {
    float tempo;                      // beats per minute
    std::array<Chord, kBars> chords;  // one per bar
    std::array<bool, kStepsPerBar> kick;
    std::array<bool, kStepsPerBar> snare;
    std::array<bool, kStepsPerBar> hat;
    std::array<int, kStepsPerBar> bass;     // semitones above the bar's root, an octave down, or kRest
    int arpeggioEvery;                      // steps between arpeggio notes; 0: none
    int tonic;                              // MIDI note the melody's scale degrees count from
    std::array<const char*, kBars> melody;  // per bar, a step each: a scale degree, '.' holds, '-' rests
    Wave lead;
    float leadLevel;
    float padLevel;
    float bassLevel;
    float drive;
};

float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

void Kick(SynthBuffer& b, float at) {
    b.Tone(at, 0.35f, 130.0f, 42.0f, Wave::Sine, 0.9f, {0.001f, 0.01f, 0.11f, 0.02f});
    b.Noise(at, 0.02f, 0.25f, {0.0005f, 0.0f, 0.004f, 0.005f}, 1000.0f, 6000.0f, 7);
}

void Snare(SynthBuffer& b, float at, std::uint32_t seed) {
    b.Tone(at, 0.15f, 200.0f, 170.0f, Wave::Triangle, 0.35f, {0.001f, 0.0f, 0.04f, 0.02f});
    b.Noise(at, 0.25f, 0.55f, {0.001f, 0.005f, 0.07f, 0.03f}, 1200.0f, 8000.0f, seed, 0.1f);
}

void Hat(SynthBuffer& b, float at, float level, std::uint32_t seed) {
    b.Noise(at, 0.06f, level, {0.0005f, 0.0f, 0.015f, 0.01f}, 7000.0f, 0.0f, seed, -0.3f);
}

// One bar of the tune: each digit starts a note that lasts until the next digit or rest.
void Melody(SynthBuffer& b, const Arrangement& a, float barStart, const char* steps, float step) {
    for (int s = 0; s < kStepsPerBar; ++s) {
        if (steps[s] < '0' || steps[s] > '9') continue;
        int length = 1;
        while (s + length < kStepsPerBar && steps[s + length] == '.') ++length;
        const float hz = Hz(a.tonic + kMinorScale[static_cast<std::size_t>(steps[s] - '0')]);
        b.Tone(barStart + step * static_cast<float>(s), step * static_cast<float>(length), hz, hz, a.lead, a.leadLevel,
               {0.01f, 0.0f, 0.0f, 0.04f}, 0.15f, 5.0f, 0.005f);
    }
}

float BarSeconds(float tempo) { return 60.0f / tempo * 4.0f; }

LoopShape ShapeAt(float tempo) {
    return {2, kSampleRate, SynthBuffer::FramesFor(kSampleRate, BarSeconds(tempo) * kBars)};
}

std::vector<float> Render(const Arrangement& a) {
    const float beat = 60.0f / a.tempo;
    const float step = beat / 4.0f;
    const float bar = BarSeconds(a.tempo);
    SynthBuffer b(kSampleRate, bar * kBars, 2, true);
    std::uint32_t seed = 1;
    for (int i = 0; i < kBars; ++i) {
        const Chord& chord = a.chords[static_cast<std::size_t>(i)];
        const float barStart = bar * static_cast<float>(i);
        // The pad overlaps the next bar a little, so the chord change (and the loop point, which
        // the buffer's wrap turns into a chord change like any other) has no gap.
        const float pans[] = {-0.5f, 0.0f, 0.5f};
        for (std::size_t n = 0; n < 3; ++n) {
            const float hz = Hz(chord.root + chord.intervals[n]);
            b.Tone(barStart, bar + 0.12f, hz, hz, Wave::Saw, a.padLevel, {0.12f, 0.0f, 0.0f, 0.2f}, pans[n], 4.5f,
                   0.003f);
        }
        for (int s = 0; s < kStepsPerBar; ++s) {
            const auto si = static_cast<std::size_t>(s);
            const float at = barStart + step * static_cast<float>(s);
            if (a.kick[si]) Kick(b, at);
            if (a.snare[si]) Snare(b, at, seed++);
            if (a.hat[si]) Hat(b, at, s % 4 == 0 ? 0.22f : 0.14f, seed++);
            if (a.bass[si] != kRest) {
                const float hz = Hz(chord.root - 12 + a.bass[si]);
                b.Tone(at, step * 1.8f, hz, hz, Wave::Saw, a.bassLevel, {0.004f, step * 0.6f, step * 0.8f, 0.02f});
                b.Tone(at, step * 1.8f, hz * 0.5f, hz * 0.5f, Wave::Sine, a.bassLevel, {0.004f, step, step, 0.02f});
            }
            if (a.arpeggioEvery > 0 && s % a.arpeggioEvery == 0) {
                const int tone = (s / a.arpeggioEvery) % 4;
                const int midi = chord.root + 12 + (tone == 3 ? 12 : chord.intervals[static_cast<std::size_t>(tone)]);
                const float hz = Hz(midi);
                b.Tone(at, step * 3.0f, hz, hz, Wave::Triangle, 0.12f, {0.003f, 0.0f, step * 1.2f, 0.02f},
                       tone % 2 == 0 ? 0.35f : -0.35f);
            }
        }
    }
    for (int i = 0; i < kBars; ++i)
        Melody(b, a, bar * static_cast<float>(i), a.melody[static_cast<std::size_t>(i)], step);
    b.Saturate(a.drive);
    b.NormalizePeak(0.8f);
    return std::move(b).TakeSamples();
}

// Step patterns, sixteenth by sixteenth: x marks a hit.
constexpr std::array<bool, kStepsPerBar> Pattern(const char (&steps)[kStepsPerBar + 1]) {
    std::array<bool, kStepsPerBar> out{};
    for (int i = 0; i < kStepsPerBar; ++i) out[static_cast<std::size_t>(i)] = steps[i] == 'x';
    return out;
}

}  // namespace

std::vector<float> NormalSamples() {
    constexpr int r = kRest;
    const Arrangement a{
        kNormalTempo,
        {{{57, {0, 3, 7}}, {53, {0, 4, 7}}, {48, {4, 7, 12}}, {55, {0, 4, 7}}}},  // Am F C G
        Pattern("x.......x.x....."),
        Pattern("....x.......x..."),
        Pattern("x.x.x.x.x.x.x.x."),
        {0, r, r, r, 0, r, 7, r, 0, r, r, r, 12, r, 7, r},
        2,
        69,  // A4
        {"4.....3.2...0...", "5.....4.2...0...", "2...4...7.....6.", "6.....4.5...1..."},
        Wave::Triangle,
        0.14f,
        0.07f,
        0.22f,
        1.1f,
    };
    return Render(a);
}

std::vector<float> IntenseSamples() {
    constexpr int r = kRest;
    const Arrangement a{
        kIntenseTempo,
        {{{50, {0, 3, 7}}, {46, {0, 4, 7}}, {48, {0, 4, 7}}, {45, {0, 4, 7}}}},  // Dm Bb C A
        Pattern("x...x...x...x..."),
        Pattern("....x.......x..x"),
        Pattern("xxxxxxxxxxxxxxxx"),
        {0, r, 0, 12, 0, r, 0, 12, 0, r, 0, 12, 0, 7, 10, 12},
        4,
        62,  // D4
        {"0.0.2.0.4...2.0.", "5.5.4.2.0...2...", "6.6.4.6.7...6.4.", "4...4.1.4...-..."},
        Wave::Square,
        0.07f,
        0.06f,
        0.26f,
        1.4f,
    };
    return Render(a);
}

std::shared_ptr<const AudioClip> Normal(std::string name) {
    return AudioClip::Create(std::move(name), 2, kSampleRate, NormalSamples());
}

std::shared_ptr<const AudioClip> Intense(std::string name) {
    return AudioClip::Create(std::move(name), 2, kSampleRate, IntenseSamples());
}

LoopShape NormalShape() { return ShapeAt(kNormalTempo); }
LoopShape IntenseShape() { return ShapeAt(kIntenseTempo); }

}  // namespace rp::MusicLoops
