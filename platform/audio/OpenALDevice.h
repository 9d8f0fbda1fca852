#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector3.h"

namespace rp {

class AudioClip;

/// What the device is told about one playing voice each frame.
struct DeviceVoice {
    float gain = 1.0f;   ///< 0..1
    float pitch = 1.0f;  ///< playback rate
    bool loop = false;
    Vector3 position{};          ///< metres from the listener in its own frame (+Z ahead, +X right)
    float minDistance = 1.0f;    ///< metres within which the voice is at full gain
    float maxDistance = 500.0f;  ///< metres beyond which it grows no quieter
};

/// A sound device through OpenAL Soft, with a fixed pool of sources (channels): devices limit how
/// many voices they mix, so the audio system hands channels out and takes them back. Clips are
/// uploaded once, on first play, and their buffers freed once no one holds the clip any more.
class OpenALDevice {
public:
    /// Opens the default device. `drivers` is an OpenAL Soft driver list ("null", "pulse,alsa");
    /// empty lets the machine decide: OpenAL Soft's own null driver when there is no sound card or
    /// sound server to find, so a headless box never probes ALSA. OpenAL reads the list once per
    /// run, and ALSOFT_DRIVERS from the environment wins. On failure returns nullptr and says why
    /// in `error`.
    static std::unique_ptr<OpenALDevice> Open(const std::string& drivers, int maxChannels, std::string& error);
    ~OpenALDevice();
    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    /// Names the library, and the driver or device, for the start-up log line.
    const std::string& description() const;
    int channelCount() const;
    /// Plays `clip` from `offset` seconds on a free channel and returns it; -1 when every channel
    /// is busy or the clip could not be uploaded.
    int Start(const std::shared_ptr<const AudioClip>& clip, const DeviceVoice& voice, float offset);
    void Update(int channel, const DeviceVoice& voice);
    void Seek(int channel, float offset);
    /// Stops the channel and makes it free.
    void Stop(int channel);
    /// Frees the buffers of clips that nothing holds any more.
    void ReleaseUnusedBuffers();

private:
    struct Impl;
    explicit OpenALDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace rp
