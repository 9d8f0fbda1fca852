#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rp::test {

/// Numbers that tell what a sound is, for tests of synthesized clips and of device output.
namespace SignalMeasures {

/// Every `stride`-th sample of `interleaved` starting at `channel`: one channel of a clip.
std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel);
float Peak(const std::vector<float>& x);
/// Root mean square of x[first, first + count), clamped to the buffer.
float Rms(const std::vector<float>& x, std::size_t first, std::size_t count);
/// Spectral flatness (geometric over arithmetic mean of the power spectrum), averaged over
/// windows of `window` samples: near 0.56 for white noise, near 0 for notes.
float SpectralFlatness(const std::vector<float>& x, std::size_t window = 4096);
/// The frequency with most power in the first `window` samples after `first`.
float DominantFrequency(const std::vector<float>& x, int sampleRate, std::size_t first, std::size_t window = 8192);
/// Power-weighted mean frequency of the whole signal, in Hz.
float SpectralCentroid(const std::vector<float>& x, int sampleRate, std::size_t window = 4096);

struct Wav {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  ///< interleaved, -1..1
};
/// Reads 16-bit PCM or 32-bit float WAV files (plain or extensible headers); empty with `error`
/// set for anything else.
std::optional<Wav> ReadWav(const std::string& path, std::string& error);

}  // namespace SignalMeasures

}  // namespace rp::test
