/*
 * Draws tones and filtered noise additively into one interleaved float buffer. Tone and Noise turn
 * seconds into frames, step an EnvelopeCursor beside the oscillator or the filter, and hand each
 * frame's value to Add, which wraps or drops what falls outside the buffer. Nothing is clamped
 * while drawing, so Saturate and NormalizePeak act on the finished sum and belong after the last
 * note. ToClip gives the samples away and therefore comes last. The waveform tables are shared by
 * all buffers and are read-only once built.
 */
#include "platform/audio/SynthBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace rp {

namespace {

// Intervals in one cycle. A Table has one entry more, repeating the cycle's start, so Lookup can
// read entry i + 1 at i = 2047 without wrapping.
constexpr int kTableSize = 2048;
constexpr int kTableLevels = 6;  // 32, 16, 8, 4, 2 and 1 harmonics

using Table = std::array<float, kTableSize + 1>;

int HarmonicsOfLevel(int level) { return 32 >> level; }

// One cycle of `wave` summed from its first `harmonics` partials, peak-normalised.
Table BuildTable(Wave wave, int harmonics) {
    Table t{};
    for (int i = 0; i <= kTableSize; ++i) {
        double phase = 2.0 * std::numbers::pi * i / kTableSize;
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h) {
            switch (wave) {
                case Wave::Sine:
                    // Only the first partial counts, so a sine is the same at each level.
                    v = h == 1 ? std::sin(phase) : v;
                    break;
                case Wave::Saw:
                    v += std::sin(h * phase) / h;
                    break;
                case Wave::Square:
                    v += (h % 2 == 1) ? std::sin(h * phase) / h : 0.0;
                    break;
                case Wave::Triangle:
                    // Odd partials with alternating signs: 1, -1/9, 1/25, -1/49.
                    v += (h % 2 == 1) ? ((h / 2) % 2 == 0 ? 1.0 : -1.0) * std::sin(h * phase) / (h * h) : 0.0;
                    break;
            }
        }
        t[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    float peak = 0.0f;
    for (float v : t) peak = std::max(peak, std::abs(v));
    // Each table is scaled on its own, so a high note read from a sparse table peaks as high as a
    // low note read from a rich one.
    if (peak > 0.0f) {
        for (float& v : t) v /= peak;
    }
    return t;
}

struct WaveTables {
    std::array<std::array<Table, kTableLevels>, 4> tables;
    // The first index is the Wave's numeric value, so both 4s here must grow with the enum.
    WaveTables() {
        for (int w = 0; w < 4; ++w) {
            for (int l = 0; l < kTableLevels; ++l) {
                tables[static_cast<std::size_t>(w)][static_cast<std::size_t>(l)] =
                    BuildTable(static_cast<Wave>(w), HarmonicsOfLevel(l));
            }
        }
    }
};

// Built once on first use; clips are synthesized on several threads, and a function-local static
// is initialised exactly once however many of them get here first.
const WaveTables& Tables() {
    static const WaveTables tables;
    return tables;
}

// The richest table whose highest partial stays under the Nyquist frequency at `hz`.
const Table& TableFor(Wave wave, float hz, int sampleRate) {
    // At 44100 Hz a 1000 Hz note skips level 0 (32 partials reach 32000, over 22050) and stops at
    // level 1 (16000). The last level is taken whatever the pitch.
    int level = 0;
    while (level < kTableLevels - 1 && HarmonicsOfLevel(level) * hz > 0.5f * static_cast<float>(sampleRate)) ++level;
    return Tables().tables[static_cast<std::size_t>(wave)][static_cast<std::size_t>(level)];
}

float Lookup(const Table& t, double phase) {
    // Linear interpolation between neighbours. `phase` must lie in [0, 1): 0.25 reads entry 512,
    // while 1 would read past the end.
    double pos = phase * kTableSize;
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    return t[static_cast<std::size_t>(i)] +
           (t[static_cast<std::size_t>(i + 1)] - t[static_cast<std::size_t>(i)]) * frac;
}

// The share of the gap to its input that a one-pole filter closes per frame: about 0.13 for 1000
// Hz at 44100.
float OnePoleCoefficient(float hz, int sampleRate) {
    return 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(sampleRate));
}

// Walks an envelope one frame at a time: the decay costs a multiply per frame, not an exp.
class EnvelopeCursor {
public:
    // `duration` is the note's full length, not its audible part, so the release sits at the true
    // end. At 48000 frames a second the default envelope rises over 96 frames and fades over the
    // last 192.
    EnvelopeCursor(const Envelope& e, float duration, float rate)
        : attackFrames_(e.attack * rate),
          holdEnd_(static_cast<long>((e.attack + e.hold) * rate)),
          releaseStart_(static_cast<long>((duration - e.release) * rate)),
          releaseFrames_(e.release * rate),
          endFrame_(duration * rate),
          decays_(e.decay > 0.0f),
          decayStep_(e.decay > 0.0f ? std::exp(-1.0f / (e.decay * rate)) : 1.0f) {}

    /// Level at frame `n`; frames must come in order from 0.
    float Next(long n) {
        // With no attack the comparison fails at frame 0, so nothing is divided by zero.
        float level = static_cast<float>(n) < attackFrames_ ? static_cast<float>(n) / attackFrames_ : 1.0f;
        if (decays_ && n >= holdEnd_) {
            level = decayLevel_;
            decayLevel_ *= decayStep_;
        }
        if (n >= releaseStart_ && releaseFrames_ > 0.0f) {
            // Multiplies whatever level is left: 48 frames before the end of a 192-frame release
            // gives a factor of 0.25. The max stops a frame rounded past the end from going
            // negative.
            level *= std::max(0.0f, (endFrame_ - static_cast<float>(n)) / releaseFrames_);
        }
        return level;
    }

private:
    float attackFrames_;
    long holdEnd_;
    long releaseStart_;
    float releaseFrames_;
    float endFrame_;
    bool decays_;
    float decayStep_;
    // Carried from call to call, so each note needs a cursor of its own.
    float decayLevel_ = 1.0f;
};

}  // namespace

SynthBuffer::SynthBuffer(int sampleRate, float seconds, int channels, bool wrap)
    : sampleRate_(sampleRate),
      channels_(channels),
      frames_(FramesFor(sampleRate, seconds)),
      wrap_(wrap),
      data_(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels), 0.0f) {}

int SynthBuffer::FramesFor(int sampleRate, float seconds) {
    // At least one frame, so Add never takes a remainder by zero.
    return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate))));
}

float SynthBuffer::AudibleLength(const Envelope& e, float duration) {
    if (e.decay <= 0.0f) return duration;
    // e^-9.2 is 1e-4, well under one step of 16-bit sound.
    return std::min(duration, e.attack + e.hold + 9.2f * e.decay);
}

void SynthBuffer::Add(long frame, float value, float left, float right) {
    if (wrap_) {
        // The remainder keeps its sign: in 1000 frames, 1050 lands on 50, and -50 stays -50 until
        // the next line makes it 950.
        frame %= frames_;
        if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
        return;
    }
    std::size_t i = static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_);
    if (channels_ == 1) {
        data_[i] += value;
    } else {
        data_[i] += value * left;
        data_[i + 1] += value * right;
    }
}

void SynthBuffer::Tone(float start, float duration, float fromHz, float toHz, Wave wave, float amplitude,
                       const Envelope& envelope, float pan, float vibratoHz, float vibratoDepth) {
    const float rate = static_cast<float>(sampleRate_);
    const float audible = AudibleLength(envelope, duration);
    const long first = std::lround(start * rate);
    const long count = std::lround(audible * rate);
    // Equal-power pan: -1 gives left 1 and right 0, and 0 gives about 0.707 each, so the squares
    // add up to 1 anywhere between.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = std::cos(angle), right = std::sin(angle);
    // The glide is exponential, so each frame multiplies the pitch by the same small step.
    const double glidePerFrame =
        duration > 0.0f ? std::exp(std::log(static_cast<double>(toHz) / fromHz) / duration / rate) : 1.0;
    // Chosen once for the higher end of the glide, so the timbre does not jump in mid-note.
    const Table& table = TableFor(wave, std::max(fromHz, toHz), sampleRate_);
    EnvelopeCursor level(envelope, duration, rate);
    // The vibrato is a unit phasor turned a little each frame, cheaper than a sine per frame.
    const double vibratoStep = 2.0 * std::numbers::pi * vibratoHz / rate;
    const double turnCos = std::cos(vibratoStep), turnSin = std::sin(vibratoStep);
    double vibCos = 1.0, vibSin = 0.0;
    double phase = 0.0;
    double baseHz = fromHz;
    for (long n = 0; n < count; ++n, baseHz *= glidePerFrame) {
        // Vibrato bends a copy; baseHz carries the glide alone.
        double hz = baseHz;
        if (vibratoDepth > 0.0f) {
            hz *= 1.0 + vibratoDepth * vibSin;
            // Held in `c` because the next line still needs the old vibCos.
            const double c = vibCos * turnCos - vibSin * turnSin;
            vibSin = vibSin * turnCos + vibCos * turnSin;
            vibCos = c;
        }
        Add(first + n, Lookup(table, phase) * amplitude * level.Next(n), left, right);
        // Adding up the pitch frame by frame keeps the wave continuous while the pitch moves.
        phase += hz / rate;
        phase -= std::floor(phase);
    }
}

void SynthBuffer::Noise(float start, float duration, float amplitude, const Envelope& envelope, float highpassHz,
                        float lowpassHz, std::uint32_t seed, float pan) {
    const float rate = static_cast<float>(sampleRate_);
    const long first = std::lround(start * rate);
    const long count = std::lround(AudibleLength(envelope, duration) * rate);
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = std::cos(angle), right = std::sin(angle);
    // Two poles each way give a band that is clearly a band, not a tilt.
    const float hp = highpassHz > 0.0f ? OnePoleCoefficient(highpassHz, sampleRate_) : 0.0f;
    // A coefficient of 1 makes both low-pass stages copy their input.
    const float lp = lowpassHz > 0.0f ? OnePoleCoefficient(lowpassHz, sampleRate_) : 1.0f;
    float hp1 = 0.0f, hp2 = 0.0f, lp1 = 0.0f, lp2 = 0.0f;
    EnvelopeCursor level(envelope, duration, rate);
    // The + 1 moves seed 0 off zero, a state the xorshift below never leaves.
    std::uint32_t state = seed * 2654435761u + 1u;
    for (long n = 0; n < count; ++n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float x = static_cast<float>(state) / 2147483648.0f - 1.0f;
        if (highpassHz > 0.0f) {
            // hp1 follows the lows, and taking it away leaves the highs; the second stage repeats
            // this.
            hp1 += hp * (x - hp1);
            x -= hp1;
            hp2 += hp * (x - hp2);
            x -= hp2;
        }
        lp1 += lp * (x - lp1);
        lp2 += lp * (lp1 - lp2);
        Add(first + n, lp2 * amplitude * level.Next(n), left, right);
    }
}

void SynthBuffer::Saturate(float drive) {
    // `drive` must not be 0, where the scale would divide by zero. With drive 2, a sample of 0.5
    // becomes about 0.79 and 1 stays 1.
    const float scale = 1.0f / std::tanh(drive);
    for (float& v : data_) v = std::tanh(drive * v) * scale;
}

float SynthBuffer::Peak() const {
    float peak = 0.0f;
    for (float v : data_) peak = std::max(peak, std::abs(v));
    return peak;
}

void SynthBuffer::NormalizePeak(float peak) {
    float current = Peak();
    if (current <= 0.0f) return;
    float gain = peak / current;
    for (float& v : data_) v *= gain;
}

// Callable on an expiring buffer only: frames_ keeps its count after data_ is handed over, so
// nothing may be drawn afterwards.
std::shared_ptr<const AudioClip> SynthBuffer::ToClip(std::string name) && {
    return AudioClip::Create(std::move(name), channels_, sampleRate_, std::move(data_));
}

}  // namespace rp
