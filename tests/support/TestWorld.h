#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/SceneLoader.h"

namespace rp::test {

/// A fresh headless engine for one test: clean static state, an in-memory preference store, a
/// captured log and frames of a fixed length.
class TestWorld {
public:
    explicit TestWorld(float frameSeconds = 1.0f / 60.0f, EngineSettings settings = DefaultSettings());
    ~TestWorld();

    static EngineSettings DefaultSettings();

    Engine& engine() { return *engine_; }
    /// Registers `build` as scene `name` and loads it as the only scene (ready after this call).
    Scene& Build(const std::string& name, SceneBuilder build);
    /// Runs `count` frames of the fixture's frame length.
    void Step(int count = 1);
    /// Runs frames until at least `seconds` of unscaled time have passed.
    void Advance(float seconds);
    /// Steps frames until `done` or `seconds` of game time; true when `done` came first.
    template <class Pred>
    bool RunUntil(Pred done, float seconds) {
        const int frames = static_cast<int>(seconds / frameSeconds_);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    float frameSeconds() const { return frameSeconds_; }
    const std::vector<std::string>& log() const { return engine_->log().captured(); }
    bool LogContains(const std::string& fragment) const { return engine_->log().Contains(fragment); }

private:
    float frameSeconds_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace rp::test
