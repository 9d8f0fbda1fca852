/*
 * Sets up an engine over freshly reset global state, then moves it on by fixed-length frames.
 */
#include "tests/support/TestWorld.h"

#include <cmath>

#include "core/GameStatics.h"
#include "platform/scene/LayerMask.h"

namespace rp::test {

EngineSettings TestWorld::DefaultSettings() {
    EngineSettings s = EngineSettings::Headless();
    s.log.capture = true;
    return s;
}

TestWorld::TestWorld(float frameSeconds, EngineSettings settings) : frameSeconds_(frameSeconds) {
    ResetGameStatics();
    LayerMask::ResetNames();
    engine_ = std::make_unique<Engine>(std::move(settings));
}

TestWorld::~TestWorld() {
    // Destroys the engine before the statics are reset; left to member destruction, it would go
    // after.
    engine_.reset();
    ResetGameStatics();
}

Scene& TestWorld::Build(const std::string& name, SceneBuilder build) {
    engine_->scenes().Register(name, std::move(build));
    engine_->scenes().Load(name);
    // A load happens at the end of a frame; a zero-length frame performs it without moving time.
    engine_->RunFrame(0.0f);
    return engine_->scenes().activeScene();
}

void TestWorld::Step(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(frameSeconds_);
}

void TestWorld::Advance(float seconds) {
    // Rounds up to whole frames: 0.85 s at 0.1 s gives 8.4999, so 9. The small subtraction keeps
    // float noise just above 3 from costing a fourth frame.
    int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-4f));
    Step(frames);
}

}  // namespace rp::test
