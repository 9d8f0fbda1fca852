#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace rp {

/// A sound held in memory: mono or stereo PCM, interleaved floats in -1..1. Clips are shared and
/// immutable, so a source, a one-shot and the device's buffer cache can all hold the same one.
///
/// A clip may come before its samples (CreatePending): its length is known from the start, so
/// voices play and end on time whatever a worker's pace, and only reading the samples waits.
class AudioClip {
public:
    /// Throws std::invalid_argument for a channel count other than 1 or 2, a rate that is not
    /// positive, or a sample count that does not divide into whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples);
    /// A clip of `frames` frames whose samples `samples` will bring; the same checks as Create,
    /// and a frame count that is not positive throws too.
    static std::shared_ptr<const AudioClip> CreatePending(std::string name, int channels, int frequency, int frames,
                                                          std::shared_future<std::vector<float>> samples);

    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return frequency_; }
    /// Frames, i.e. samples per channel.
    int samples() const { return frames_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Interleaved samples, channel after channel within each frame; waits for a pending clip's.
    const std::vector<float>& data() const { return pending_.valid() ? pending_.get() : data_; }
    /// False while a pending clip's samples are still being made.
    bool ready() const;
    /// Unique for the run: the device caches its buffers by it.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples, std::uint64_t id);
    AudioClip(std::string name, int channels, int frequency, int frames, std::shared_future<std::vector<float>> samples,
              std::uint64_t id);

private:
    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    std::vector<float> data_;
    std::shared_future<std::vector<float>> pending_;
    std::uint64_t id_;
};

}  // namespace rp
