/*
 * Reduces a buffer of samples to single numbers that a test can compare, and loads WAV files into
 * such buffers. The spectral measures share one path: Power takes a stretch of the signal, fades
 * its edges and hands it to Fft, and the caller then sums or searches the resulting bins. Bin k
 * stands for the frequency k * sampleRate / window. Fft halves its input again and again, so every
 * window length passed in must be a power of two.
 */
#include "tests/audio/SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace rp::test::SignalMeasures {

namespace {

// Radix-2 transform in place. The first loop puts the input in bit-reversed order, the second
// joins transforms of length len / 2 into transforms of length len until one covers everything.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        // Adds one to j with its bits read from the top down, carrying downwards. For n = 8, j
        // goes 0, 4, 2, 6 while i goes 0, 1, 2, 3.
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        // Each pair comes up twice, once from either side; without the test the second swap would
        // undo the first.
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                // Both inputs are read before either slot is written, since the results go back
                // into the same two places.
                auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Power spectrum of a Hann-windowed stretch; bins 1..window/2-1.
std::vector<double> Power(const std::vector<float>& x, std::size_t first, std::size_t window) {
    std::vector<std::complex<double>> a(window);
    for (std::size_t i = 0; i < window; ++i) {
        double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(window));
        // Past the end of the signal the window is filled with zeros, so a short or partial
        // stretch still has a spectrum.
        a[i] = first + i < x.size() ? x[first + i] * hann : 0.0;
    }
    Fft(a);
    std::vector<double> p(window / 2);
    // Bin 0, the constant offset of the signal, stays at zero so that it does not count as sound.
    for (std::size_t k = 1; k < window / 2; ++k) p[k] = std::norm(a[k]);
    return p;
}

// Copies the bytes because a chunk may put a number at an address unfit for its type. The value is
// taken in the machine's own byte order, and the caller must have checked that sizeof(T) bytes are
// there.
template <class T>
T Read(const std::vector<char>& bytes, std::size_t at) {
    T v{};
    std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}

}  // namespace

// With two channels, {l0, r0, l1, r1} and channel 1 give {r0, r1}. The channel count must be
// positive, or the loop would not move on.
std::vector<float> Channel(const std::vector<float>& interleaved, int channels, int channel) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size();
         i += static_cast<std::size_t>(channels)) {
        out.push_back(interleaved[i]);
    }
    return out;
}

float Peak(const std::vector<float>& x) {
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::abs(v));
    return p;
}

float Rms(const std::vector<float>& x, std::size_t first, std::size_t count) {
    double sum = 0.0;
    // n counts the samples really read, so a stretch that runs over the end is averaged over what
    // exists, and one wholly outside gives 0.
    std::size_t end = std::min(x.size(), first + count), n = 0;
    for (std::size_t i = first; i < end; ++i, ++n) sum += static_cast<double>(x[i]) * x[i];
    return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

float SpectralFlatness(const std::vector<float>& x, std::size_t window) {
    double total = 0.0;
    int windows = 0;
    // Whole windows only: a tail shorter than a window is left out, and a signal shorter than one
    // gives 0.
    for (std::size_t first = 0; first + window <= x.size(); first += window) {
        auto p = Power(x, first, window);
        double logSum = 0.0, sum = 0.0;
        for (std::size_t k = 1; k < p.size(); ++k) {
            // The tiny addend keeps the logarithm of an empty bin finite. The mean of the logs,
            // raised again, is the geometric mean: powers 1 and 4 give 2 against an arithmetic
            // 2.5, a flatness of 0.8.
            logSum += std::log(p[k] + 1e-20);
            sum += p[k];
        }
        const double n = static_cast<double>(p.size() - 1);
        // A silent window has no flatness, so it is left out of the average instead of pulling it
        // down.
        if (sum <= 0.0) continue;
        total += std::exp(logSum / n) / (sum / n);
        ++windows;
    }
    return windows ? static_cast<float>(total / windows) : 0.0f;
}

float DominantFrequency(const std::vector<float>& x, int sampleRate, std::size_t first, std::size_t window) {
    auto p = Power(x, first, window);
    // The search skips bin 0, but the distance is taken from begin(), so it is the bin number
    // itself. The answer is no finer than one bin: 44100 Hz over 8192 samples is about 5.4 Hz.
    auto best = std::max_element(p.begin() + 1, p.end()) - p.begin();
    return static_cast<float>(best) * static_cast<float>(sampleRate) / static_cast<float>(window);
}

float SpectralCentroid(const std::vector<float>& x, int sampleRate, std::size_t window) {
    std::vector<double> total(window / 2, 0.0);
    // Unlike the flatness, this takes in the last partial window, padded with zeros. Powers are
    // added up before the mean is formed, so loud windows weigh more than quiet ones.
    for (std::size_t first = 0; first < x.size(); first += window) {
        auto p = Power(x, first, window);
        for (std::size_t k = 0; k < p.size(); ++k) total[k] += p[k];
    }
    double weighted = 0.0, sum = 0.0;
    for (std::size_t k = 1; k < total.size(); ++k) {
        weighted += total[k] * static_cast<double>(k);
        sum += total[k];
    }
    return sum > 0.0 ? static_cast<float>(weighted / sum * sampleRate / static_cast<double>(window)) : 0.0f;
}

// Walks the chunks after the 12-byte header until the first data chunk and returns there. The
// format chunk has to come first, since a data chunk met with format still 0 is reported as
// unsupported. Each failure sets the error before returning empty.
std::optional<Wav> ReadWav(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a RIFF WAVE file";
        return std::nullopt;
    }
    Wav wav;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        auto size = Read<std::uint32_t>(bytes, at + 4);
        std::size_t body = at + 8;
        // A writer still running, or one killed mid-file, leaves the data size unset.
        std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (id == "fmt " && available >= 16) {
            format = Read<std::uint16_t>(bytes, body);
            wav.channels = Read<std::uint16_t>(bytes, body + 2);
            wav.sampleRate = static_cast<int>(Read<std::uint32_t>(bytes, body + 4));
            bits = Read<std::uint16_t>(bytes, body + 14);
            // An extensible header keeps the real format code at the start of its sub-format
            // field, 24 bytes into the chunk.
            if (format == 0xFFFE && available >= 26) format = Read<std::uint16_t>(bytes, body + 24);
        } else if (id == "data") {
            if (format == 1 && bits == 16) {
                for (std::size_t i = 0; i + 2 <= available; i += 2) {
                    // Dividing by 32768 maps the lowest value, -32768, to exactly -1; the highest,
                    // 32767, ends just below 1.
                    wav.samples.push_back(static_cast<float>(Read<std::int16_t>(bytes, body + i)) / 32768.0f);
                }
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = 0; i + 4 <= available; i += 4) wav.samples.push_back(Read<float>(bytes, body + i));
            } else {
                error = path + ": unsupported sample format";
                return std::nullopt;
            }
            return wav;
        }
        // Chunks are padded to an even length: a body of 5 bytes at 20 puts the next chunk at 26.
        // A size beyond the file moves past the end, which stops the loop.
        at = body + size + (size & 1);
    }
    error = path + " has no data chunk";
    return std::nullopt;
}

}  // namespace rp::test::SignalMeasures
