/*
 * Builds audio clips that either hold their samples from the start or carry a future that brings
 * them later. Create and CreatePending check their arguments and throw std::invalid_argument
 * before a clip exists, then take its id from one shared counter. ready() tells the two kinds
 * apart by whether the future is valid.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace rp {

namespace {
// Clips are made on worker threads at start, so the id counter must be atomic.
std::atomic<std::uint64_t> nextClipId{1};

// Must run before the channel count is used as a divisor, which zero would break.
void CheckFormat(const std::string& name, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument(fmt::format("audio clip '{}': {} channels (1 or 2 expected)", name, channels));
    }
    if (frequency <= 0) {
        throw std::invalid_argument(fmt::format("audio clip '{}': sample rate {} is not positive", name, frequency));
    }
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples) {
    CheckFormat(name, channels, frequency);
    // Five samples on two channels leave one over and throw; an empty vector passes as zero
    // frames.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument(
            fmt::format("audio clip '{}': {} samples do not make whole stereo frames", name, samples.size()));
    }
    // Relaxed order is enough: the atomic increment alone makes ids unique, and no other data is
    // published through the counter.
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, std::move(samples),
                                             nextClipId.fetch_add(1, std::memory_order_relaxed));
}

std::shared_ptr<const AudioClip> AudioClip::CreatePending(std::string name, int channels, int frequency, int frames,
                                                          std::shared_future<std::vector<float>> samples) {
    CheckFormat(name, channels, frequency);
    if (frames <= 0) throw std::invalid_argument(fmt::format("audio clip '{}': {} frames", name, frames));
    // ready() takes an invalid future to mean the samples are already here, so one must not get
    // in.
    if (!samples.valid()) throw std::invalid_argument(fmt::format("audio clip '{}': nothing brings the samples", name));
    return std::make_shared<const AudioClip>(std::move(name), channels, frequency, frames, std::move(samples),
                                             nextClipId.fetch_add(1, std::memory_order_relaxed));
}

// frames_ has to be initialized before data_ empties the vector, and members initialize in the
// order the class declares them. 96000 samples on two channels make 48000 frames.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples, std::uint64_t id)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(samples.size()) / channels),
      data_(std::move(samples)),
      id_(id) {}

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames,
                     std::shared_future<std::vector<float>> samples, std::uint64_t id)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      pending_(std::move(samples)),
      id_(id) {}

bool AudioClip::ready() const {
    // A zero wait polls without blocking. A deferred future reports deferred rather than ready, so
    // polling alone would never start its work.
    return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace rp
