/*
 * Times three parts of the UI and tween work on a headless engine: building a canvas mesh, finding
 * what lies under the pointer, and advancing many tweens. The first two share one synthetic HUD,
 * whose size is set by its number of panels. In each benchmark the objects are created and one
 * frame is run before the loop, which then calls the measured service directly instead of running
 * whole frames.
 */
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "platform/app/Engine.h"
#include "platform/app/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

namespace {

// A busy HUD: nested panels of buttons with labels in colour markup, bars and round controls.
rp::Canvas& BuildHud(int panels) {
    rp::Screen::SetSize(1920, 1080);
    rp::SceneObject& root = rp::SceneObject::Create("Canvas");
    root.AddComponent<rp::RectTransform>();
    rp::Canvas& canvas = root.AddComponent<rp::Canvas>();
    for (int p = 0; p < panels; ++p) {
        rp::SceneObject& panel = rp::SceneObject::Create("Panel", &root.transform());
        auto& prt = panel.AddComponent<rp::RectTransform>();
        // Six panels to a row, placed by their corner because the pivot is {0, 0}: panel 7 sits at
        // x = 20 + 310 = 330 and y = 20 + 420 = 440. A full row ends at 1570 + 300 = 1870, inside
        // the 1920 width.
        prt.SetAnchor({0, 0}, {300, 400},
                      {20.0f + 310.0f * static_cast<float>(p % 6), 20.0f + 420.0f * static_cast<float>(p / 6)});
        prt.pivot = {0, 0};
        panel.AddComponent<rp::Image>().shape = rp::ImageShape::RoundedRectangle;
        for (int i = 0; i < 4; ++i) {
            rp::SceneObject& b = rp::SceneObject::Create("Button", &panel.transform());
            // The anchors run 0.2, 0.4, 0.6, 0.8 up the 400-high panel, so centres are 80 apart
            // and the 70-high buttons do not overlap.
            b.AddComponent<rp::RectTransform>().SetAnchor({0.5f, 0.2f + 0.2f * static_cast<float>(i)}, {260, 70});
            auto& img = b.AddComponent<rp::Image>();
            img.shape = i % 2 ? rp::ImageShape::Circle : rp::ImageShape::RoundedRectangle;
            img.fillAmount = 0.75f;
            b.AddComponent<rp::Button>();
            rp::SceneObject& l = rp::SceneObject::Create("Label", &b.transform());
            l.AddComponent<rp::RectTransform>().Stretch();
            l.AddComponent<rp::Text>().SetText(
                fmt::format("<color=red>Item</color> {} of <color=#FFC800>{}</color>", i, p));
        }
    }
    return canvas;
}

void BM_BuildHudMesh(benchmark::State& state) {
    rp::Engine engine(rp::EngineSettings::Headless());
    auto& renderer = engine.AddService<rp::UiRenderer>();
    rp::Canvas& canvas = BuildHud(static_cast<int>(state.range(0)));
    engine.RunFrame(0.0f);
    rp::UiMesh mesh;
    // The same mesh object is refilled in every iteration, so buffers it keeps from one build can
    // serve the next. Reading the vertex data stops the compiler from dropping the work.
    for (auto _ : state) {
        renderer.BuildCanvasMesh(canvas, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
    state.counters["graphics"] = static_cast<double>(canvas.GraphicsInDrawOrder().size());
}
BENCHMARK(BM_BuildHudMesh)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_PointerRaycast(benchmark::State& state) {
    rp::Engine engine(rp::EngineSettings::Headless());
    auto& ui = engine.AddService<rp::UiEventSystem>();
    BuildHud(12);
    // A city's worth of other objects, which finding the canvases must not have to walk.
    for (int i = 0; i < 10000; ++i) rp::SceneObject::Create("Prop");
    engine.RunFrame(0.0f);
    float x = 0;
    for (auto _ : state) {
        // The pointer sweeps across in steps of 37, up to 1924, and then restarts at 0, so the
        // rays meet different controls and gaps instead of repeating one answer.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(ui.Raycast({x, 500}));
    }
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

void BM_TweenFrame(benchmark::State& state) {
    rp::Engine engine(rp::EngineSettings::Headless());
    auto& runner = engine.AddService<rp::TweenRunner>();
    int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        rp::SceneObject& o = rp::SceneObject::Create("T");
        // Long enough that none finishes while measured.
        rp::Tweens::Move(o.transform(), {10, 0, 0}, 1e6f).SetEase(rp::Ease::InOutQuint);
    }
    engine.RunFrame(1.0f / 60.0f);
    for (auto _ : state) runner.AfterLateUpdate();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
