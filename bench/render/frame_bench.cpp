// Whole frames drawn headless through Mesa's software rasteriser at 1280x720: the figure for a
// machine without a GPU, the slowest one the game meets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "content/scenes/SandboxScene.h"
#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/scene/SceneObject.h"

namespace {

// The engine is owned here and `render` merely points at the service opened on it, so the pointer
// must not outlive the stage. A null `render` is how a failed open reaches the caller.
struct Stage {
    std::unique_ptr<rp::Engine> engine;
    rp::RenderService* render = nullptr;
};

Stage OpenSandbox(int extraBoxes) {
    Stage stage{std::make_unique<rp::Engine>(rp::EngineSettings::Headless())};
    rp::Screen::SetSize(1280, 720);
    rp::WindowSettings window;
    window.headless = true;
    std::string error;
    stage.render = rp::RenderService::Open(*stage.engine, window, error);
    if (!stage.render) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return stage;
    }
    stage.engine->scenes().Register("Sandbox", [extraBoxes](rp::Scene& scene) {
        rp::BuildSandboxScene(scene);
        // A block of boxes filling the view beyond the character, as a district's props would.
        for (int i = 0; i < extraBoxes; ++i) {
            rp::SceneObject& box = rp::SceneObject::Create("Box");
            // Rows of 100, spaced 0.6 apart from z = 16: box 250 lands at x = 50 * 0.6 - 30 = 0
            // and z = 2 * 0.6 + 16 = 17.2. The row relies on integer division, so the cast to
            // float must come after i / 100.
            box.transform().SetPosition(
                {static_cast<float>(i % 100) * 0.6f - 30.0f, 0.25f, static_cast<float>(i / 100) * 0.6f + 16.0f});
            box.transform().SetLocalScale({0.4f, 0.5f, 0.4f});
            box.AddComponent<rp::MeshRenderer>(rp::PrimitiveType::Box,
                                               rp::Color{0.3f + 0.1f * static_cast<float>(i % 5), 0.4f, 0.5f});
        }
    });
    stage.engine->scenes().Load("Sandbox");
    // The first frame after the load runs here with no time passing, so its cost stays out of the
    // timed loop.
    stage.engine->RunFrame(0.0f);
    return stage;
}

void RunFrames(benchmark::State& state, int extraBoxes) {
    Stage stage = OpenSandbox(extraBoxes);
    if (!stage.render) {
        state.SkipWithError("no GL context");
        return;
    }
    for (auto _ : state) stage.engine->RunFrame(1.0f / 60.0f);
    // Read once after the loop and not divided by the iterations, so the counters are the
    // service's figures as the last frame left them.
    const rp::RenderStats& s = stage.render->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["drawn"] = s.renderersDrawn;
}

void BM_SandboxFrame(benchmark::State& state) { RunFrames(state, 0); }
void BM_SandboxWithFiveThousandBoxes(benchmark::State& state) { RunFrames(state, 5000); }

BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SandboxWithFiveThousandBoxes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
