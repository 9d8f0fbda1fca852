#pragma once

#include <string>

namespace rp {

/// How the audio system starts. Headless engines never open a device, whatever is set here.
struct AudioSettings {
    bool silent = false;  ///< play through the silent backend even with a window
    /// OpenAL Soft drivers to use ("null", "pulse,alsa"); empty: the sound card or sound server if
    /// there is one, else OpenAL Soft's null driver. ALSOFT_DRIVERS in the environment wins.
    std::string openalDrivers;
    int maxDeviceVoices = 32;  ///< OpenAL sources to mix at once, 1..256; later voices are tracked unheard
    /// Start synthesizing every clip of the library on worker threads when the system starts;
    /// off, each clip is made on the main thread the first time it is asked for.
    bool preloadClips = true;
};

}  // namespace rp
