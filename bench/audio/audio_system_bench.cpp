/*
 * Measures whole engine frames of a street full of looping, moving sound sources, once without an
 * audio device and once through OpenAL's null driver. Both benchmarks run the same function, and
 * its flag picks the engine settings and the driver. The scene callback creates the listener and
 * the cars and records their transforms, which the timed loop then moves before running each
 * frame. The voice counts are read after the last frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/SceneObject.h"

namespace rp {
namespace {

EngineSettings Settings(bool headless) {
    EngineSettings s = EngineSettings::Headless();
    s.headless = headless;
    return s;
}

// A busy street: looping engines and music on moving objects, the listener on a moving camera.
void RunStreet(benchmark::State& state, bool device) {
    Engine engine(Settings(!device));
    AudioSettings audioSettings;
    audioSettings.preloadClips = false;
    // The null driver takes the mixed sound without playing it, so this run needs no sound
    // hardware.
    audioSettings.openalDrivers = device ? "null" : "";
    AudioSystem& audio = engine.AddService<AudioSystem>(audioSettings);
    if (device && !audio.hasDevice()) {
        state.SkipWithError("no OpenAL null device");
        return;
    }
    // One second of mono sound at 22050 Hz. The sine advances 0.05 radians a sample, about 175 Hz,
    // and peaks at 0.3.
    std::vector<float> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    auto clip = AudioClip::Create("hum", 1, 22050, std::move(samples));
    const int count = static_cast<int>(state.range(0));
    // Filled by the scene callback through a reference, with the camera first and the cars after
    // it.
    std::vector<Transform*> movers;
    engine.scenes().Register("street", [&](Scene&) {
        auto& camera = SceneObject::Create("camera");
        camera.AddComponent<AudioListener>();
        movers.push_back(&camera.transform());
        for (int i = 0; i < count; ++i) {
            auto& o = SceneObject::Create("car");
            auto& s = o.AddComponent<AudioSource>();
            s.clip = clip;
            s.loop = true;
            s.spatialBlend = 1.0f;
            movers.push_back(&o.transform());
        }
    });
    engine.scenes().Load("street");
    engine.RunFrame(0.0f);
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            // Each object swings 20 units either side of x = 0, shifted in phase by its index, and
            // keeps z equal to that index, so the distances to the camera at z = 0 change from
            // frame to frame.
            movers[i]->SetPosition({std::sin(t + static_cast<float>(i)) * 20.0f, 0.0f, static_cast<float>(i)});
        }
        engine.RunFrame(1.0f / 60.0f);
    }
    state.counters["voices"] = audio.voiceCount();
    state.counters["heard"] = audio.heardVoiceCount();
}

void BM_FrameSilent(benchmark::State& state) { RunStreet(state, false); }
void BM_FrameOpenALNull(benchmark::State& state) { RunStreet(state, true); }

BENCHMARK(BM_FrameSilent)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOpenALNull)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rp
