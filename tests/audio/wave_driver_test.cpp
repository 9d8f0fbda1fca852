#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/audio/SignalMeasures.h"
#include "tests/support/TestWorld.h"

extern char** environ;

namespace rp {
namespace {

namespace fs = std::filesystem;
namespace sm = test::SignalMeasures;

constexpr char kChildTest[] = "WaveDriverChild.DISABLED_PlaysToneOnTheLeft";

std::shared_ptr<const AudioClip> Tone(float hz, float seconds) {
    const int rate = 44100;
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
    }
    return AudioClip::Create("tone", 1, rate, std::move(samples));
}

// OpenAL Soft reads its drivers once per process, and the rest of this program runs on the null
// driver; so the wave driver gets a process of its own: this program again, running only this
// test, which the parent below starts. The listener is already in the scene when the audio system
// starts, and it faces back down -Z, so a speaker at +X is on its left.
TEST(WaveDriverChild, DISABLED_PlaysToneOnTheLeft) {
    EngineSettings settings = test::TestWorld::DefaultSettings();
    settings.headless = false;
    test::TestWorld world(1.0f / 60.0f, settings);
    world.Build("Wave", [](Scene&) {
        auto& ears = SceneObject::Create("Ears");
        ears.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
        ears.AddComponent<AudioListener>();
    });
    AudioSettings audioSettings;
    audioSettings.preloadClips = false;
    auto& audio = world.engine().AddService<AudioSystem>(audioSettings);
    ASSERT_TRUE(audio.hasDevice());
    ASSERT_NE(audio.backendName().find("wave"), std::string::npos) << audio.backendName();
    auto& speaker = SceneObject::Create("Speaker");
    speaker.transform().SetPosition({4.0f, 0.0f, 0.0f});
    auto& source = speaker.AddComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.loop = true;
    source.clip = Tone(440.0f, 1.0f);
    source.Play();
    // The wave driver mixes in real time, so the frames must take real time too.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

TEST(WaveDriver, ToneReachesTheFileOnTheListenersLeft) {
    const fs::path dir = fs::temp_directory_path() / ("ridgeport_wave_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path wav = dir / "mix.wav", conf = dir / "alsoft.conf", log = dir / "child.log";
    std::ofstream(conf) << "[general]\nchannels = stereo\nfrequency = 44100\nhrtf = false\n[wave]\nfile = "
                        << wav.string() << "\n";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("ALSOFT_DRIVERS=", 0) != 0 && entry.rfind("ALSOFT_CONF=", 0) != 0) env.push_back(entry);
    }
    env.push_back("ALSOFT_DRIVERS=wave");
    env.push_back("ALSOFT_CONF=" + conf.string());
    std::vector<std::string> args{"/proc/self/exe", std::string("--gtest_filter=") + kChildTest,
                                  "--gtest_also_run_disabled_tests"};
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto argv = pointers(args), envp = pointers(env);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream logIn(log);
    std::string childLog((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << childLog;

    std::string error;
    auto mix = sm::ReadWav(wav.string(), error);
    ASSERT_TRUE(mix) << error;
    ASSERT_EQ(mix->channels, 2);
    auto left = sm::Channel(mix->samples, 2, 0), right = sm::Channel(mix->samples, 2, 1);
    const float leftRms = sm::Rms(left, 0, left.size()), rightRms = sm::Rms(right, 0, right.size());
    EXPECT_GT(leftRms, 0.01f) << "the tone is in the file";
    EXPECT_GT(leftRms, rightRms * 2.0f) << "and on the listener's left";
    // Past the silent first frames, the strongest pitch is the tone's.
    EXPECT_NEAR(sm::DominantFrequency(left, mix->sampleRate, left.size() / 2, 8192), 440.0f, 8.0f);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rp
