/*
 * Plays clips through OpenAL on a pool of sources that is made once, at opening. Open settles the
 * driver list, opens a device and a context and fills the pool. Start then takes a free source,
 * finds or uploads the clip's buffer, applies the voice and plays, and hands back the source's
 * index as the channel. Update, Seek and Stop use that index as it stands, so callers must pass
 * only one that Start returned. A channel stays taken until Stop, even when its sound has run out
 * by itself.
 */
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "platform/app/Debug.h"
#include "platform/audio/AudioClip.h"

namespace rp {

namespace {

// ALSA initialises happily without hardware and then fails to open, printing a dozen lines to the
// terminal on the way; so look for something to play on before letting OpenAL go looking.
bool SoundOutputPresent() {
    namespace fs = std::filesystem;
    // Passing an error code keeps exists() from throwing: a runtime directory that can't be read
    // counts as having no PulseAudio socket, and the search moves on to ALSA.
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ec)) return true;
    }
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return false;
    std::string text((std::istreambuf_iterator<char>(cards)), std::istreambuf_iterator<char>());
    // The file can exist with no card behind it, in which case ALSA writes a "no soundcards" line
    // there, so its text has to be checked too.
    return !text.empty() && text.find("no soundcards") == std::string::npos;
}

// OpenAL Soft picks its drivers on its first call of the run and never again.
bool& OpenALStarted() {
    static bool started = false;
    return started;
}

// Decides the driver list before OpenAL's first call. Returns the list in force, empty when it is
// OpenAL's default.
std::string ChooseDrivers(const std::string& requested) {
    if (!OpenALStarted()) {
        OpenALStarted() = true;
        // A list already in the environment beats the requested one, and the requested one beats
        // the probe. With an empty request and no output found, the variable becomes "null"; with
        // an output found it stays unset and OpenAL uses its own order.
        if (!std::getenv("ALSOFT_DRIVERS")) {
            std::string drivers = !requested.empty() ? requested : (SoundOutputPresent() ? "" : "null");
            if (!drivers.empty()) setenv("ALSOFT_DRIVERS", drivers.c_str(), 1);
        }
    }
    const char* inForce = std::getenv("ALSOFT_DRIVERS");
    std::string drivers = inForce ? inForce : "";
    // An empty request accepts whatever is in force, so only a caller that named a different list
    // gets the warning.
    if (!requested.empty() && requested != drivers) {
        Debug::LogWarning("Audio: OpenAL drivers are fixed at '{}' for this run; '{}' is ignored",
                          drivers.empty() ? "default" : drivers, requested);
    }
    return drivers;
}

}  // namespace

struct OpenALDevice::Impl {
    struct Buffer {
        // Weak, so that the cache doesn't keep a clip alive; its expiry is what tells
        // ReleaseUnusedBuffers to drop the entry.
        std::weak_ptr<const AudioClip> clip;
        ALuint name = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // sources[i] and busy[i] describe the same channel i, so the two vectors must keep the same
    // length and order.
    std::vector<ALuint> sources;
    std::vector<bool> busy;
    std::unordered_map<std::uint64_t, Buffer> buffers;
    std::string description;

    // Tears down in reverse order of use: sources let go of their buffers before these are
    // deleted, and both need the context current. Open also relies on this when it fails halfway,
    // hence the null checks.
    ~Impl() {
        if (context) {
            for (ALuint s : sources) alSourceStop(s);
            if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
            for (auto& [id, b] : buffers) alDeleteBuffers(1, &b.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Returns the clip's buffer, uploading it on first use and caching it by clip id; 0 means the
    // upload failed. A failure isn't cached, so the next Start tries again.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip->id()); it != buffers.end()) return it->second.name;
        // 16-bit PCM is the one format every OpenAL accepts.
        std::vector<std::int16_t> pcm(clip->data().size());
        // Clamping comes first because a sample beyond full scale would not fit in 16 bits. 1.0
        // becomes 32767, -1.0 becomes -32767 and 0.5 becomes 16384.
        std::transform(clip->data().begin(), clip->data().end(), pcm.begin(), [](float v) {
            return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        });
        // Clears any error left by earlier calls, so the check below reports on this upload alone.
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            Debug::LogWarning("Audio: could not upload clip '{}' to the sound device", clip->name());
            if (name) alDeleteBuffers(1, &name);
            return 0;
        }
        buffers.emplace(clip->id(), Buffer{clip, name});
        return name;
    }

    void Apply(ALuint s, const DeviceVoice& v) const {
        alSourcef(s, AL_GAIN, v.gain);
        alSourcef(s, AL_PITCH, v.pitch);
        alSourcei(s, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        // Positions arrive in the listener's frame already; OpenAL looks down -Z where we look
        // down +Z.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        // A voice 5 m ahead arrives as z = 5 and is handed over as -5.
        alSource3f(s, AL_POSITION, v.position.x, v.position.y, -v.position.z);
        alSourcef(s, AL_REFERENCE_DISTANCE, v.minDistance);
        alSourcef(s, AL_MAX_DISTANCE, v.maxDistance);
        // With a rolloff of 1 the clamped inverse model gives gain minDistance / distance: a voice
        // with minDistance 2 plays at a quarter of its gain 8 m away.
        alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
    }
};

OpenALDevice::OpenALDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALDevice::~OpenALDevice() = default;

std::unique_ptr<OpenALDevice> OpenALDevice::Open(const std::string& drivers, int maxChannels, std::string& error) {
    const std::string inForce = ChooseDrivers(drivers);
    // Each early return below destroys impl, which closes whatever has been opened so far.
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        error =
            fmt::format("no sound device could be opened (OpenAL drivers: {})", inForce.empty() ? "default" : inForce);
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        error = "the sound device refused a mixing context";
        return nullptr;
    }
    // The distance model belongs to the context, so it can be set only once the context is
    // current.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    ALCint deviceLimit = 0;
    alcGetIntegerv(impl->device, ALC_MONO_SOURCES, 1, &deviceLimit);
    // A limit of 0 means the device gave no figure, so the caller's maximum stands; with a maximum
    // of 64 and a limit of 32, 32 are tried.
    const int wanted = deviceLimit > 0 ? std::min(maxChannels, static_cast<int>(deviceLimit)) : maxChannels;
    alGetError();
    for (int i = 0; i < wanted; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        // Running out early is not a failure: the pool keeps the sources made so far, and
        // channelCount() reports that number.
        if (alGetError() != AL_NO_ERROR) break;
        impl->sources.push_back(s);
    }
    if (impl->sources.empty()) {
        error = "the sound device offers no sources to play on";
        return nullptr;
    }
    impl->busy.assign(impl->sources.size(), false);
    impl->description = inForce.empty()
                            ? fmt::format("OpenAL Soft, {}", alcGetString(impl->device, ALC_DEVICE_SPECIFIER))
                            : fmt::format("OpenAL Soft, {} driver", inForce);
    return std::unique_ptr<OpenALDevice>(new OpenALDevice(std::move(impl)));
}

const std::string& OpenALDevice::description() const { return impl_->description; }

int OpenALDevice::channelCount() const { return static_cast<int>(impl_->sources.size()); }

int OpenALDevice::Start(const std::shared_ptr<const AudioClip>& clip, const DeviceVoice& voice, float offset) {
    auto free = std::find(impl_->busy.begin(), impl_->busy.end(), false);
    if (free == impl_->busy.end()) return -1;
    ALuint buffer = impl_->BufferFor(clip);
    // The channel has not been marked busy yet, so a failed upload leaves it free.
    if (!buffer) return -1;
    const auto channel = static_cast<int>(free - impl_->busy.begin());
    ALuint s = impl_->sources[static_cast<std::size_t>(channel)];
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    impl_->Apply(s, voice);
    alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
    *free = true;
    return channel;
}

void OpenALDevice::Update(int channel, const DeviceVoice& voice) {
    impl_->Apply(impl_->sources[static_cast<std::size_t>(channel)], voice);
}

void OpenALDevice::Seek(int channel, float offset) {
    alSourcef(impl_->sources[static_cast<std::size_t>(channel)], AL_SEC_OFFSET, offset);
}

void OpenALDevice::Stop(int channel) {
    ALuint s = impl_->sources[static_cast<std::size_t>(channel)];
    alSourceStop(s);
    // Detaches the buffer, since OpenAL refuses to delete one that is still attached to a source.
    alSourcei(s, AL_BUFFER, 0);
    impl_->busy[static_cast<std::size_t>(channel)] = false;
}

void OpenALDevice::ReleaseUnusedBuffers() {
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = impl_->buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rp
