#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rp {

class AudioClip;

/// Oscillator shapes. All but Sine are band-limited, so high notes do not alias into hiss.
enum class Wave { Sine, Triangle, Saw, Square };

/// Loudness over a note's life: a linear rise, a hold at full level, then an exponential fall.
struct Envelope {
    float attack = 0.002f;   ///< seconds to full level
    float hold = 0.0f;       ///< seconds at full level
    float decay = 0.2f;      ///< seconds for the level to fall by e; 0 keeps full level
    float release = 0.004f;  ///< seconds of fade at the note's end, so nothing stops with a click
};

/// A float buffer that sounds are drawn into, one note or noise burst at a time, before it becomes
/// a clip. In wrap mode everything that rings past the end continues from the start, which is
/// what makes a loop seamless: the loop point is just another instant of the same music.
class SynthBuffer {
public:
    /// `channels` is 1 or 2; `seconds` is the clip's length.
    SynthBuffer(int sampleRate, float seconds, int channels = 1, bool wrap = false);
    /// The frames a buffer of `seconds` holds, for callers that need a clip's length before it is made.
    static int FramesFor(int sampleRate, float seconds);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    /// Frames (samples per channel).
    int frames() const { return frames_; }

    /// A tone starting at `start` seconds for `duration` seconds, its pitch gliding exponentially
    /// from `fromHz` to `toHz`. `pan` runs from -1 (left) to 1 (right); mono buffers ignore it.
    /// A vibrato of `vibratoDepth` (fraction of the pitch) at `vibratoHz` makes voices waver.
    void Tone(float start, float duration, float fromHz, float toHz, Wave wave, float amplitude,
              const Envelope& envelope, float pan = 0.0f, float vibratoHz = 0.0f, float vibratoDepth = 0.0f);
    /// Seeded noise through a high-pass at `highpassHz` and a low-pass at `lowpassHz` (0: none).
    void Noise(float start, float duration, float amplitude, const Envelope& envelope, float highpassHz,
               float lowpassHz, std::uint32_t seed, float pan = 0.0f);
    /// Soft saturation, tanh(drive x) scaled to keep full scale at full scale: thickens a shot.
    void Saturate(float drive);
    /// Scales so that the loudest sample is `peak` (nothing happens to silence).
    void NormalizePeak(float peak);
    float Peak() const;

    std::shared_ptr<const AudioClip> ToClip(std::string name) &&;
    /// The interleaved samples, for a clip that was made before them.
    std::vector<float> TakeSamples() && { return std::move(data_); }

private:
    /// Seconds after which the envelope is inaudible, never beyond `duration`.
    static float AudibleLength(const Envelope& e, float duration);
    void Add(long frame, float value, float left, float right);

    int sampleRate_;
    int channels_;
    int frames_;
    bool wrap_;
    std::vector<float> data_;
};

}  // namespace rp
