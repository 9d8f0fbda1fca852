#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rp {

/// A sound held in memory: mono or stereo PCM, interleaved floats in -1..1. Clips are shared and
/// immutable, so a source, a one-shot and the device's buffer cache can all hold the same one.
class AudioClip {
public:
    /// Throws std::invalid_argument for a channel count other than 1 or 2, a rate that is not
    /// positive, or a sample count that does not divide into whole frames.
    static std::shared_ptr<const AudioClip> Create(std::string name, int channels, int frequency,
                                                   std::vector<float> samples);

    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Frames per second.
    int frequency() const { return frequency_; }
    /// Frames, i.e. samples per channel.
    int samples() const { return static_cast<int>(data_.size()) / channels_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    /// Interleaved samples, channel after channel within each frame.
    const std::vector<float>& data() const { return data_; }
    /// Unique for the run: the device caches its buffers by it.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples, std::uint64_t id);

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    std::uint64_t id_;
};

}  // namespace rp
